#!/usr/bin/env bash
# The tools' command lines: what they refuse they refuse with exit code 2 and a message
# naming the argument, and what their usage lines write they do.
source "$(dirname "$0")/lib/prelude.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
export SDL_VIDEODRIVER=dummy
key=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn01
echo '{"guideStep":2}' >"$work/player.json"

# expect CODE STDERR_TEXT COMMAND...: the command exits with CODE and its stderr holds the text.
expect() {
  local code=$1 text=$2; shift 2
  local got=0
  "$@" >"$work/out" 2>"$work/err" </dev/null || got=$?
  [ "$got" = "$code" ] || fail "$* exited $got, not $code ($(head -c 400 "$work/err"))"
  [ -z "$text" ] || grep -qF -- "$text" "$work/err" || fail "$* said '$(head -c 400 "$work/err")', not '$text'"
}

while IFS='|' read -r code text args; do
  [ -z "$code" ] && continue
  eval "set -- $args"
  expect "$code" "$text" "$@"
done <<CASES
2|--ads wants|"$game" --headless --frames 1 --data-dir "$work/d" --ads sometimes
2|--ads wants|"$game" --headless --frames 1 --data-dir "$work/d" --ads every:0
2|--ads wants|"$game" --headless --frames 1 --data-dir "$work/d" --ads every:x
2|--ads wants|"$game" --headless --frames 1 --data-dir "$work/d" --ads ""
2|--ads wants|"$BUILD/tools/playtest" --level 1 --ads sometimes
2|--levels wants A-B|"$BUILD/tools/levelgen" --levels abc --out "$work"
2|--levels wants A-B|"$BUILD/tools/levelgen" --levels 1-2x --out "$work"
2|--levels wants A-B|"$BUILD/tools/playtest" --levels abc
2|no such folder|python3 "$root/bench/figures.py" --build "$BUILD" --work "$work/missing"
2|no linkfall executable|python3 "$root/bench/figures.py" --build "$work/missing"
0||"$game" --headless --frames 1 --data-dir "$work/d" --ads every:3
0||"$BUILD/tools/levelgen" --level 3 --out "$work/new/levels"
0||"$savetool" encode "$work/player.json" "$work/DAT_PLAYER_INFO" --key $key
CASES

[ -s "$work/new/levels/Level3.json" ] || fail "levelgen --out into a missing folder wrote no Level3.json"
"$savetool" --key "$key" decode "$work/DAT_PLAYER_INFO" | grep -q '"guideStep": 2' ||
  fail "the file encoded with --key after the arguments does not read back with that key"
"$savetool" decode "$work/DAT_PLAYER_INFO" >/dev/null 2>&1 && fail "the file was written with the built-in key, not --key"

"$BUILD/tools/playtest" --level 1 --runs 1 --strategy random --quiet --report "$work/report.md" >/dev/null 2>"$work/err" ||
  fail "playtest --strategy random: $(cat "$work/err")"
grep -q 'Regenerate with `playtest --levels 1-1 --runs 1 --seed 1 --strategy random --report' "$work/report.md" ||
  fail "the report's command does not repeat the strategy: $(grep Regenerate "$work/report.md")"
echo "tool arguments ok"

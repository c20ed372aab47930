#!/usr/bin/env bash
# Files the game did not write, in the places it reads: a save nested far too deeply (a
# key after the deep value), a named pipe and a link to /dev/zero in place of saves, and
# a directory, a named pipe and a deeply nested file given as level files. The game starts
# and runs each time, moves the damaged saves aside and names the real reason; savetool
# refuses the same files with that reason instead of crashing or hanging.
source "$(dirname "$0")/lib/prelude.sh"
# A hang is a failure too, not a stuck test run.
bounded() { timeout 300 "$@"; }

saves="$work/data/POJqOoSLojLN46o"
mkdir -p "$saves"
# Scrambled as the game writes saves: a byte-order mark, then the text XORed with the key.
python3 - "$saves/DAT_LEVEL_INFO" <<'PY'
import sys
key = b"M0XvqZjxTW3xvboSRt5Mh3dAwVtRMflhbmuaptt0Az"
depth = 200000
text = b'{"x":' + b"[" * depth + b"]" * depth + b',"currentLevel":5}'
open(sys.argv[1], "wb").write(b"\xef\xbb\xbf" + bytes(c ^ key[i % len(key)] for i, c in enumerate(text)))
PY
mkfifo "$saves/DAT_PLAYER_INFO"
ln -s /dev/zero "$saves/DAT_ITEM_INFO"

set +e
bounded "$bin" --headless --data-dir "$work/data" --script - >"$work/start.out" 2>"$work/start.err" <<'CMDS'
{"cmd":"dump","what":"data"}
CMDS
rc=$?
set -e
[ "$rc" -eq 0 ] || fail "start-up with damaged saves exited $rc: $(tail -n 20 "$work/start.err")"
python3 -c 'import json,sys
a=json.loads(open(sys.argv[1]).readline())
assert a["ok"] and a["data"]["levels"]["currentLevel"] == 1, a' "$work/start.out" \
  || fail "the damaged level record did not give way to defaults: $(cat "$work/start.out")"
[ -f "$saves/DAT_LEVEL_INFO.corrupt-1" ] || fail "the deeply nested save was not moved aside"
[ -p "$saves/DAT_PLAYER_INFO.corrupt-1" ] || fail "the named pipe was not moved aside"
[ -L "$saves/DAT_ITEM_INFO.corrupt-1" ] || fail "the link to /dev/zero was not moved aside"
for reason in "DAT_LEVEL_INFO is unreadable (nested deeper than 128 levels)" \
              "DAT_PLAYER_INFO is unreadable (not a regular file: a named pipe)" \
              "DAT_ITEM_INFO is unreadable (not a regular file: a character device)"; do
  grep -qF "$reason" "$work/start.err" || fail "the log does not say \"$reason\": $(cat "$work/start.err")"
done

# savetool: the same files are refused with the reason and exit code 2.
check_savetool() {  # FILE REASON
  set +e
  bounded "$savetool" decode "$1" >/dev/null 2>"$work/tool.err"
  local rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "savetool decode $1 exited $rc, expected 2: $(tail -n 5 "$work/tool.err")"
  grep -qF "$2" "$work/tool.err" || fail "savetool decode $1 does not say \"$2\": $(cat "$work/tool.err")"
}
check_savetool "$saves/DAT_LEVEL_INFO.corrupt-1" "nested deeper than 128 levels"
check_savetool "$saves/DAT_PLAYER_INFO.corrupt-1" "not a regular file: a named pipe"
check_savetool /dev/zero "not a regular file: a character device"
check_savetool "$work" "not a regular file: a directory"

# Level files: each refused with its reason, and the script goes on.
mkdir "$work/folder"
mkfifo "$work/pipe"
python3 -c 'import sys; open(sys.argv[1], "w").write("{\"goal\":" + "[" * 100000 + "]" * 100000 + ",\"star\":[1]}")' "$work/deep.json"
bounded "$bin" --headless --data-dir "$work/data2" --level-file 1="$work/folder" --level-file 2="$work/pipe" \
  --level-file 3="$work/deep.json" --script - >"$work/levels.out" 2>"$work/levels.err" <<'CMDS' || true
{"cmd":"start_level","level":1}
{"cmd":"start_level","level":2}
{"cmd":"start_level","level":3}
{"cmd":"wait","seconds":0.1}
CMDS
[ "$(tail -n 1 "$work/levels.out")" = '{"ok":true,"frames":6}' ] || fail "the script did not run on: $(cat "$work/levels.out")"
for reason in "level file $work/folder (--level-file 1): cannot be read (not a regular file: a directory)" \
              "level file $work/pipe (--level-file 2): cannot be read (not a regular file: a named pipe)" \
              "level file $work/deep.json (pack \"configs\"): nested deeper than 128 levels"; do
  grep -qF "$reason" "$work/levels.err" || fail "the log does not say \"$reason\": $(cat "$work/levels.err")"
done
echo "hostile files: ok"

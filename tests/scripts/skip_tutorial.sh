#!/usr/bin/env bash
# --skip-tutorial: a new player's first level takes a path at once (without it the
# tutorial's mask covers the board), and a player in the middle of the tutorial keeps
# their stage.
source "$(dirname "$0")/lib/prelude.sh"
play() {  # NAME ARGS...: level 1 on seed 7, one path through three tiles of colour 0
  local name=$1; shift
  "$game" --headless --ads never --seed 7 "$@" --script - >"$work/$name.out" 2>"$work/$name.err" <<'END' || true
{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"path","cells":[[1,2],[2,2],[3,2]]}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
{"cmd":"quit"}
END
}
play skipped --skip-tutorial --data-dir "$work/new"
check skipped "
assert a[2]['linked'] == [[1,2],[2,2],[3,2]], a[2]
assert a[4]['ui']['guide']['stage'] == 8, a[4]['ui']['guide']
assert a[4]['level']['step'] == 7, a[4]['level']" "a skipped tutorial leaves the board to the player"

play taught --data-dir "$work/taught"
check taught "assert a[2]['linked'] == [], a[2]" "a new player without the option meets the tutorial's mask"

mkdir -p "$work/mid/POJqOoSLojLN46o"
echo '{"guideStep":3}' >"$work/mid.json"
"$savetool" encode "$work/mid.json" "$work/mid/POJqOoSLojLN46o/DAT_PLAYER_INFO" || fail "savetool encode"
play mid --skip-tutorial --data-dir "$work/mid"
check mid "assert a[4]['ui']['guide']['stage'] == 3, a[4]['ui']['guide']" "a player inside the tutorial keeps their stage"
echo "skip tutorial ok"

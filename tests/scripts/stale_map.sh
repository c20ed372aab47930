#!/usr/bin/env bash
# A save written when the level set was larger: levels whose stored map has no level file
# any more are played on a newly chosen map of today's set (stored at once, stars kept,
# the stale map named in the log), with a full board and a working pause button; the
# next run plays them on the stored new map without a word.
source "$(dirname "$0")/lib/prelude.sh"

# Level 2 is within the level count (120), level 150 above it; neither map 9001 nor 9002
# has a file. Level 1 keeps its sound map.
mkdir -p "$work/data/POJqOoSLojLN46o"
cat >"$work/levels.json" <<'JSON'
{"currentLevel": 150, "maxEnterLevel": 150,
 "levelStarMapping": {"1": {"mapID": 1, "star": 3}, "2": {"mapID": 9001, "star": 2},
                      "150": {"mapID": 9002, "star": 1}}}
JSON
"$savetool" encode "$work/levels.json" "$work/data/POJqOoSLojLN46o/DAT_LEVEL_INFO" || fail "savetool encode"

# play NAME LEVEL: starts LEVEL, lets it settle, dumps everything, presses pause.
play() {
  set +e
  "$bin" --headless --seed 7 --data-dir "$work/data" --script - >"$work/$1.out" 2>"$work/$1.log" <<CMDS
{"cmd":"start_level","level":$2}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
{"cmd":"tap","target":"m_btnGamePause"}
{"cmd":"wait","seconds":1}
{"cmd":"dump","what":"ui"}
CMDS
  set -e
}

# check NAME PYTHON MESSAGE: PYTHON sees `a`, the parsed answers, and `log`, the log text.
check() {
  python3 -c "import json,sys
a=[json.loads(l) for l in open(sys.argv[1]) if l.strip()]
log=open(sys.argv[2]).read()
start, settle, out, pause, _, ui = a
assert start['ok'] and settle['ok'], (start, settle)
tiles = [c for row in out['board']['tiles'] for c in row]
assert sum(c.startswith('M') for c in tiles) >= 20, 'the board is built: %s' % out['board']['tiles']
assert out['level']['isOver'] is False and out['level']['step'] > 0, out['level']
assert pause['ok'], pause
assert ui['ui']['panels']['pause'] is True, ui
levels = out['data']['levels']['levelStarMapping']
assert levels['1'] == {'mapID': 1, 'star': 3}, levels
$2" "$work/$1.out" "$work/$1.log" || fail "$3 (answers: $(cat "$work/$1.out"); log: $(tail -5 "$work/$1.log"))"
}

play within 2
check within '
assert out["level"]["map"] == 2, "a level within the count gets its own map"
assert levels["2"] == {"mapID": 2, "star": 2}, levels
assert "stored map 9001" in log, "the stale map is logged"
' "level 2 with a stale map"

play above 150
check above '
m = out["level"]["map"]
assert 1 <= m < 120, "a level above the count gets an authored map: %d" % m
assert levels["150"] == {"mapID": m, "star": 1}, levels
assert "stored map 9002" in log, "the stale map is logged"
' "level 150 with a stale map"
chosen=$(python3 -c "import json,sys; print([json.loads(l) for l in open(sys.argv[1])][2]['level']['map'])" "$work/above.out")

play again 150
check again "
assert out['level']['map'] == $chosen, 'the new map was stored for good'
assert 'stored map' not in log, 'nothing stale is left to log'
" "level 150 on the next run"
echo "stale map: ok"

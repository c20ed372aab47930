#!/usr/bin/env bash
# How a level ends when a goal report lands late (a popped bubble reports 0.6 s after its
# pop, after the board has freed input), played through the real executable and checked
# in the saved data:
#   last     the move that spends the last move pops the last bubble: a win, not a loss
#   home     the pause panel is open when the late report wins: the panel closes, its home
#            button is gone, the win runs to its result and records the level once
#   restart  the same with the pause panel's restart: the win belongs to the attempt that
#            made it, and the next level starts clean
source "$(dirname "$0")/lib/prelude.sh"

# level FILE MOVES: a board of colour 0 only with one bubble over cell (0,0); the goal is
# that bubble (key 4_1).
level() {
  python3 - "$@" <<'PY'
import json, sys
path, moves = sys.argv[1], int(sys.argv[2])
sptiles = [[0] * 7 for _ in range(9)]
sptiles[8][0] = 1  # file rows run top first: the last row is board row 0
json.dump({"tileMap": [["1"] * 7 for _ in range(9)], "sptiles": sptiles,
           "tileSet": [{"tileType": 0, "rate": 1}],
           "goal": [{"category": 4, "tileType": 1, "count": 1}],
           "limit": {"type": 0, "condition": moves}, "star": [10, 20, 30]}, open(path, "w"))
PY
}

# play NAME FILE: runs the script on stdin with fresh saved data, level 1 read from FILE and
# level 2 from $work/next.json; answers in $work/NAME.out.
play() {
  set +e
  "$bin" --headless --data-dir "$work/$1.data" --level-file 1="$2" \
    --level-file 2="$work/next.json" --script - >"$work/$1.out"
  set -e
}

# The path over the bubble, then the pause button pressed every 0.03 s: presses are
# ignored while the release blocks input, the first one after it opens the panel (later
# ones land on its dim), all before the bubble's report.
pop_and_pause() {
  echo '{"cmd":"start_level","level":1}'
  echo '{"cmd":"settle"}'
  echo '{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}'
  for _ in $(seq 20); do
    echo '{"cmd":"tap","target":"m_btnGamePause"}'
    echo '{"cmd":"wait","seconds":0.03}'
  done
  echo '{"cmd":"dump","what":"all"}'
  echo '{"cmd":"wait","seconds":0.5}'
  echo '{"cmd":"dump","what":"all"}'
}

level "$work/last.json" 1
level "$work/late.json" 5
python3 - "$work/next.json" <<'PY'
import json, sys
json.dump({"tileMap": [["1"] * 7 for _ in range(9)], "sptiles": [[0] * 7 for _ in range(9)],
           "tileSet": [{"tileType": 0, "rate": 1}], "goal": [{"category": 1, "tileType": 0, "count": 40}],
           "limit": {"type": 0, "condition": 7}, "star": [10, 20, 30]}, open(sys.argv[1], "w"))
PY

play last "$work/last.json" <<'CMDS'
{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle","timeout":60}
{"cmd":"dump","what":"all"}
{"cmd":"tap","target":"btnGOHome"}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
CMDS
check last '
start, _, path, settled, won, home, _, end = a
assert path["ok"] and path["linked"] == [[0,0],[1,0],[2,0]], path
assert settled["ok"], settled
lv = won["level"]
assert lv["step"] == 0 and lv["goals"] == {"4_1": 0} and lv["isOver"], lv
assert won["ui"]["panels"] == {"win": True, "lose": False, "lastchance": False, "pause": False}, won["ui"]
assert lv["isCanRevive"], "a win spends no last chance"
assert home["ok"], home
d = end["data"]
assert end["ui"]["scene"] == "welcome", end["ui"]
assert d["levels"]["currentLevel"] == 2, d["levels"]
assert d["levels"]["levelStarMapping"]["1"]["star"] == 3, d["levels"]
assert d["player"]["starCount"] == 3, d["player"]
assert d["items"]["items"]["0"] == 20, "pass_reward once"' "the last move pops the last bubble"

{ pop_and_pause; cat <<'CMDS'
{"cmd":"tap","target":"m_GoHome"}
{"cmd":"settle","timeout":60}
{"cmd":"dump","what":"all"}
{"cmd":"tap","target":"btnGOHome"}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
CMDS
} | play home "$work/late.json"
check home '
paused, _, won, home, settled, result, leave, _, end = a[-9:]
assert paused["ui"]["panels"]["pause"] and not paused["level"]["isOver"], ("the pause opened before the report", paused["ui"], paused["level"])
assert paused["level"]["goals"] == {"4_1": 1}, paused["level"]
assert won["level"]["goals"] == {"4_1": 0} and won["level"]["isOver"], won["level"]
assert won["ui"]["panels"] == {"win": True, "lose": False, "lastchance": False, "pause": False}, won["ui"]
assert not home["ok"], ("the pause panel closed with the win", home)
assert settled["ok"], settled
assert result["ui"]["panels"]["win"] and result["data"]["levels"]["currentLevel"] == 2, ("stored with the win", result["data"]["levels"])
assert leave["ok"], leave
d = end["data"]
assert end["ui"]["scene"] == "welcome", end["ui"]
assert d["levels"]["currentLevel"] == 2, d["levels"]
star = d["levels"]["levelStarMapping"]["1"]["star"]
assert star == 3 and d["player"]["starCount"] == star, (d["levels"], d["player"])
assert d["items"]["items"]["0"] == 20, d["items"]' "home pressed while a late report wins"

{ pop_and_pause; cat <<'CMDS'
{"cmd":"tap","target":"m_Restart"}
{"cmd":"settle","timeout":60}
{"cmd":"dump","what":"all"}
{"cmd":"tap","target":"btnContinue"}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
CMDS
} | play restart "$work/late.json"
check restart '
paused, _, won, restart, settled, result, nxt, _, end = a[-9:]
assert paused["ui"]["panels"]["pause"] and not paused["level"]["isOver"], paused["ui"]
assert won["ui"]["panels"]["win"] and not won["ui"]["panels"]["pause"], won["ui"]
assert not restart["ok"], ("the pause panel closed with the win", restart)
assert settled["ok"], settled
lv = result["level"]
assert lv["level"] == 1 and lv["step"] == 0 and lv["goals"] == {"4_1": 0}, "the winning attempt spent its own moves"
assert result["ui"]["panels"] == {"win": True, "lose": False, "lastchance": False, "pause": False}, result["ui"]
assert nxt["ok"], nxt
n = end["level"]
assert n["level"] == 2 and n["step"] == 7 and n["goals"] == {"1_0": 40} and not n["isOver"], n
assert not any(end["ui"]["panels"].values()), end["ui"]
d = end["data"]
assert d["levels"]["currentLevel"] == 2, d["levels"]
assert d["player"]["starCount"] == d["levels"]["levelStarMapping"]["1"]["star"] == 3, (d["levels"], d["player"])
assert d["items"]["items"]["0"] == 20, "pass_reward once"' "restart pressed while a late report wins"

echo "level end races: ok"

#!/usr/bin/env bash
# Whole levels played through the real executable and its script runner, on level files
# written here: a loss (the only move spent, the last chance declined, home) and a win (a
# one-colour board with an easy goal, next level), each checked in the saved data.
source "$(dirname "$0")/lib/prelude.sh"

# play NAME: runs the script on stdin with fresh saved data, level 1 (map 1) read from
# $work/NAME.json and level 2 (map 2) from $work/next.json; answers in $work/NAME.out.
play() {
  set +e
  "$bin" --headless --data-dir "$work/$1.data" --level-file 1="$work/$1.json" \
    --level-file 2="$work/next.json" --script - >"$work/$1.out"
  set -e
}

one_colour_level "$work/lose.json" 1 999
one_colour_level "$work/win.json" 5 3
one_colour_level "$work/next.json" 7 40

play lose <<'CMDS'
{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
{"cmd":"tap","target":"m_close"}
{"cmd":"settle"}
{"cmd":"dump","what":"ui"}
{"cmd":"tap","target":"btnGoHome"}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
CMDS
check lose '
start, _, path, _, out, close, _, lost, home, _, end = a
assert start["ok"] and path["ok"] and path["linked"] == [[0,0],[1,0],[2,0]], path
lv = out["level"]
assert lv["step"] == 0 and lv["isOver"] and not lv["isCanRevive"], lv
assert lv["stats"]["NowMoveCount"] == 1 and lv["goals"] == {"1_0": 996}, "three of 999 collected"
assert out["ui"]["panels"] == {"win": False, "lose": False, "lastchance": True, "pause": False}, out["ui"]
assert close["ok"] and lost["ui"]["panels"]["lose"] and not lost["ui"]["panels"]["lastchance"], lost
assert home["ok"], home
assert end["ui"]["scene"] == "welcome" and not any(end["ui"]["panels"].values()), end["ui"]
assert end["level"]["isCanRevive"], "leaving gives the next attempt its last chance"
d = end["data"]
assert d["levels"]["currentLevel"] == 1, d["levels"]
assert d["levels"]["levelStarMapping"]["1"] == {"mapID": 1, "star": 0}, "a loss records the map, no stars"
assert d["items"]["items"]["0"] == 0, "a loss costs and pays nothing"' "start to loss"

# The first path meets the goal: the win panel, the remaining moves converted, the result
# (settle waits for the whole sequence), then the next level from the result's button.
play win <<'CMDS'
{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle","timeout":60}
{"cmd":"dump","what":"all"}
{"cmd":"tap","target":"btnContinue"}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
CMDS
check win '
start, _, path, settled, won, tap, _, nxt = a
assert start["ok"] and path["ok"] and path["linked"] == [[0,0],[1,0],[2,0]], path
assert settled["ok"], settled
lv = won["level"]
assert lv["goals"] == {"1_0": 0} and lv["isOver"], lv
assert lv["step"] == 0, "the remaining moves were spent by the conversion"
assert lv["score"] >= 30 and lv["star"] == 3, lv
assert lv["stats"]["NowTargetNum"] >= 3, lv["stats"]
assert won["ui"]["panels"] == {"win": True, "lose": False, "lastchance": False, "pause": False}, won["ui"]
assert won["data"]["items"]["items"]["0"] == 20, "pass_reward is credited with the win"
assert won["data"]["levels"]["currentLevel"] == 2, "progress is stored with the win, before the result buttons"
assert won["data"]["levels"]["levelStarMapping"]["1"]["star"] == 3, won["data"]["levels"]
assert tap["ok"], tap
n = nxt["level"]
assert n["level"] == 2 and n["step"] == 7 and n["goals"] == {"1_0": 40} and not n["isOver"], n
assert not any(nxt["ui"]["panels"].values()), nxt["ui"]
d = nxt["data"]
assert d["levels"]["currentLevel"] == 2, d["levels"]
assert d["levels"]["levelStarMapping"]["1"]["star"] == 3, d["levels"]
assert d["player"]["starCount"] == 3, "the stars earned are added to the total"
assert d["items"]["items"]["0"] == 20, "gold is credited once"' "start to win"

echo "level flow: ok"

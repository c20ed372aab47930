#!/usr/bin/env bash
# `tap` presses only what a finger could press on the real lobby: not the start button
# while the lobby shows its rank page (the main page is off screen), not a level of the
# map scrolled out of the map's view; the same buttons in view still work.
source "$(dirname "$0")/lib/prelude.sh"

# Drags the level map up by 150 units (15 events of 10 inside its view), holds the finger
# still for half a second so the list does not fling, and lifts: the first row's centre
# is then above the view's top edge while its lower part is still shown.
python3 - >"$work/script" <<'PY'
import json
def cmd(**c): print(json.dumps(c))
def scroll(dy):
    cmd(cmd="pointer", event="down", at=[0, -300])
    for i in range(1, 16): cmd(cmd="pointer", event="drag", at=[0, -300 + dy * i / 15])
    cmd(cmd="wait", seconds=0.5)
    cmd(cmd="pointer", event="up", at=[0, -300 + dy])
    cmd(cmd="wait", seconds=2)
cmd(cmd="settle")
cmd(cmd="tap", target="ItemRank")
cmd(cmd="wait", seconds=1)
cmd(cmd="tap", target="btnStartGame")          # off screen
cmd(cmd="wait", seconds=1)
cmd(cmd="dump", what="ui")
cmd(cmd="tap", target="ItemMain")
cmd(cmd="wait", seconds=1)
cmd(cmd="tap", target="btnLevelMap")
cmd(cmd="wait", seconds=1)
scroll(150)
cmd(cmd="tap", target="Level_1_0")             # clipped by the map's view
cmd(cmd="wait", seconds=1)
cmd(cmd="dump", what="ui")
scroll(-400)
cmd(cmd="tap", target="Level_1_0")             # back in view
cmd(cmd="wait", seconds=1)
cmd(cmd="dump", what="ui")
PY

set +e
"$bin" --headless --data-dir "$work/data" --script "$work/script" >"$work/out" 2>"$work/log"
set -e
python3 - "$work/out" <<'PY' || fail "answers: $(grep -v '"hit"' "$work/out")"
import json, sys
a = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
uis = [x["ui"] for x in a if "ui" in x]
refused = [x for x in a if not x["ok"]]
assert len(refused) == 2, refused
start, level1 = refused
assert "\"btnStartGame\" is off screen" in start["error"], start
assert "\"Level_1_0\" is clipped by" in level1["error"] and level1["error"].endswith("LevelPanel/List"), level1
assert uis[0]["windows"] == [] and uis[0]["scene"] == "welcome", "no start panel from the rank page: %s" % uis[0]
assert uis[1]["windows"] == [], "the clipped level opened nothing: %s" % uis[1]
assert uis[2]["windows"] == ["wndstart"], "the level in view opens its start panel: %s" % uis[2]
PY
echo "tap reach: ok"

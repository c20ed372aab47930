#!/usr/bin/env bash
# The star chest through the real executable: a player 14 stars into the meter wins two
# levels with three stars each; the stars fly into the meter on the lobby's main page and
# fill one star chest, which opens into drop 381, and collecting leaves the items owned.
source "$(dirname "$0")/lib/prelude.sh"

# A board of one colour, so any path of neighbours links; a path of three meets the goal
# of three and scores the three stars.
one_colour_level "$work/level.json" 5 3
echo '{"starMeter": 14, "starCount": 14}' >"$work/player.json"
mkdir -p "$work/data/POJqOoSLojLN46o"
"$savetool" encode "$work/player.json" "$work/data/POJqOoSLojLN46o/DAT_PLAYER_INFO" || fail "savetool"

win() {  # LEVEL: start it, link three tiles, go back to the lobby, let the stars land
  cat <<CMDS
{"cmd":"start_level","level":$1}
{"cmd":"settle"}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle"}
{"cmd":"tap","target":"btnGOHome"}
{"cmd":"wait","seconds":2}
CMDS
}
{
  win 1
  echo '{"cmd":"dump","what":"data"}'
  win 2
  cat <<'CMDS'
{"cmd":"dump","what":"data"}
{"cmd":"tap","target":"boxStar/btnOpenBox"}
{"cmd":"tap","target":"btnOpen"}
{"cmd":"wait","seconds":5}
{"cmd":"dump","what":"ui"}
{"cmd":"tap","target":"btnCollect"}
{"cmd":"dump","what":"all"}
CMDS
} >"$work/script.txt"

set +e
"$bin" --headless --seed 3 --data-dir "$work/data" --level-file "1=$work/level.json" --level-file "2=$work/level.json" \
  --script "$work/script.txt" >"$work/run.out" 2>"$work/run.err"
set -e
check run '
first, second = [x for x in a if "data" in x][:2]
assert first["data"]["chests"]["starMeter"] == 17 and first["data"]["chests"]["starChests"] == 0, first["data"]["chests"]
assert second["data"]["chests"] == {"starMeter": 0, "starsToFly": 0, "starChests": 1, "levelChestIdx": 1}, second["data"]["chests"]
assert second["data"]["player"]["starCount"] == 20, second["data"]["player"]
award = [x for x in a if "ui" in x and "award" in x["ui"]][0]["ui"]["award"]
assert [s["count"] for s in award["slots"]] == ["+100", "+1", "+1"], award
assert award["buttons"] == {"open": False, "collect": True, "adCollect": True}, award
last = a[-1]
assert last["ui"]["windows"] == [], last["ui"]
items = last["data"]["items"]["items"]
gold = second["data"]["items"]["items"]["0"]
assert (items["0"], items["1"], items["7"]) == (gold + 100, 1, 1), (gold, items)
assert last["data"]["chests"]["starChests"] == 0, last["data"]["chests"]
' "two won levels fill a star chest that opens into drop 381"

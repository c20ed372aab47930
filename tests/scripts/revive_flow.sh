#!/usr/bin/env bash
# A revive paid with gold, through the real executable and its script runner, on a level of
# one move written here; what the player taps while the spark carries the five moves to the
# moves label (about 1 s): restart, home and the level again, a path on the board. Each run
# starts with 150 gold in a save file written with savetool; the saved gold is checked.
source "$(dirname "$0")/lib/prelude.sh"
[ -x "$savetool" ] || fail "no savetool at $savetool"

# One move, one colour (every path of neighbours links), a goal out of reach.
one_colour_level "$work/level.json" 1 999

run() {
  # No advert network fill: these cases are about the paid revive, not the advert over it.
  mkdir -p "$1" && [ -e "$1/prefs.json" ] || echo '{"AdAvailability": "never"}' >"$1/prefs.json"
  set +e
  "$bin" --headless --data-dir "$1" --level-file 1="$work/level.json" --script - >"$2"
  set -e
}

# The items record of a fresh player, with 150 gold, written as the game writes it.
run "$work/fresh" "$work/fresh.out" <<'CMDS'
{"cmd":"dump","what":"data"}
CMDS
python3 -c "import json,sys
d=json.loads(open(sys.argv[1]).readline())['data']['items']
d['items']['0']=150
json.dump(d, open(sys.argv[2],'w'))" "$work/fresh.out" "$work/items.json" || fail "no items record: $(cat "$work/fresh.out")"

# play NAME: the script on stdin, with the 150-gold save; answers in $work/NAME.out.
play() {
  mkdir -p "$work/$1.data/POJqOoSLojLN46o"
  "$savetool" encode "$work/items.json" "$work/$1.data/POJqOoSLojLN46o/DAT_ITEM_INFO" || fail "savetool encode"
  run "$work/$1.data" "$work/$1.out"
}

OUT_OF_MOVES='{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
{"cmd":"tap","target":"m_btn_cost"}
{"cmd":"wait","seconds":0.2}'

# After paying: NAME, then the fresh attempt's own move and its last chance.
NEW_ATTEMPT='
lost = a[4]
assert lost["ui"]["panels"]["lastchance"] and lost["level"]["step"] == 0, lost
assert lost["data"]["items"]["items"]["0"] == 150, lost["data"]["items"]
assert all(x["ok"] for x in a), [x for x in a if not x["ok"]]
new, path, again = a[-4], a[-3], a[-1]
lv = new["level"]
assert lv["step"] == 1 and not lv["isOver"] and lv["isCanRevive"], lv
assert lv["stats"]["ReviveNum"] == 0, lv["stats"]
assert new["data"]["items"]["items"]["0"] == 50, "the revive was paid once"
assert path["linked"] == [[0,0],[1,0],[2,0]], path
assert again["level"]["step"] == 0, again["level"]
assert again["ui"]["panels"]["lastchance"] and not again["ui"]["panels"]["lose"], again["ui"]'

play restart <<CMDS
$OUT_OF_MOVES
{"cmd":"tap","target":"m_btnGamePause"}
{"cmd":"tap","target":"m_Restart"}
{"cmd":"wait","seconds":2}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
CMDS
check restart "$NEW_ATTEMPT" "restart while the revive flies"

play home <<CMDS
$OUT_OF_MOVES
{"cmd":"tap","target":"m_btnGamePause"}
{"cmd":"tap","target":"m_GoHome"}
{"cmd":"start_level","level":1}
{"cmd":"wait","seconds":2}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
CMDS
check home "$NEW_ATTEMPT" "home and the level again while the revive flies"

play path <<CMDS
$OUT_OF_MOVES
{"cmd":"path","cells":[[0,1],[1,1],[2,1]]}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle"}
{"cmd":"dump","what":"level"}
CMDS
check path '
assert all(x["ok"] for x in a), [x for x in a if not x["ok"]]
early, revived, late, played = a[7], a[9], a[10], a[12]
assert early["linked"] == [], "the board takes no path while the moves are on their way"
lv = revived["level"]
assert lv["step"] == 5 and not lv["isOver"] and lv["stats"]["NowMoveCount"] == 1, lv
assert not any(revived["ui"]["panels"].values()), revived["ui"]
assert revived["data"]["items"]["items"]["0"] == 50, revived["data"]["items"]
assert late["linked"] == [[0,0],[1,0],[2,0]], late
assert played["level"]["step"] == 4, played["level"]' "a path while the revive flies"

echo "revive flow: ok"

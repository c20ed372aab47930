#!/usr/bin/env bash
# Boosters as a player uses them, through the real executable and its script runner, with
# a save that owns two of every booster. In-level target boosters (hammer, colour clear,
# paintbrush), each: armed by its button, the rest of the screen under the booster mask,
# disarmed by its button and by the mask, then armed again and applied to a tile; the
# effect on the board and the one item spent are checked. The lose panel: a pre-level
# booster picked there is applied to the retry.
source "$(dirname "$0")/lib/prelude.sh"

# Colours 0-3 in diagonals, colour 5 (never refilled: the tile set is 0-3) at (0,8),
# (3,4) and (6,0), three 0s in a row at the bottom left for a move. Goal: 999 of colour 0.
# level FILE MOVES
level() {
  python3 - "$@" <<'PY'
import json, sys
path, moves = sys.argv[1], int(sys.argv[2])
rows = ["5123012", "1230123", "2301230", "3012301", "0125012", "1230123", "2301230", "3012301", "0001235"]
json.dump({"tileMap": [["1_0_" + c for c in r] for r in rows], "sptiles": [[0] * 7 for _ in range(9)],
           "tileSet": [{"tileType": c, "rate": 1} for c in range(4)],
           "goal": [{"category": 1, "tileType": 0, "count": 999}],
           "limit": {"type": 0, "condition": moves}, "star": [10000, 20000, 30000]}, open(path, "w"))
PY
}

# play NAME LEVELFILE: runs the script on stdin with a save owning 2 of items 1-7 and
# level 1 read from LEVELFILE; answers in $work/NAME.out.
play() {
  mkdir -p "$work/$1.data/POJqOoSLojLN46o"
  echo '{"items": {"0": 0, "1": 2, "2": 2, "3": 2, "4": 2, "5": 2, "6": 2, "7": 2}}' >"$work/$1.items.json"
  "$savetool" encode "$work/$1.items.json" "$work/$1.data/POJqOoSLojLN46o/DAT_ITEM_INFO" || fail "savetool"
  set +e
  "$bin" --headless --seed 3 --data-dir "$work/$1.data" --level-file 1="$2" --script - >"$work/$1.out"
  set -e
}

level "$work/level.json" 20
level "$work/lose.json" 1

# booster SLOT STAT FIVES_LEFT KEEPS_REST: button GoodsSLOT, tapped on the colour-5 tile
# at (3,4); STAT counts the use, FIVES_LEFT colour-5 tiles remain, KEEPS_REST: every
# other cell keeps its tile.
booster() {
  local slot=$1
  play "booster$slot" "$work/level.json" <<CMDS
{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
{"cmd":"tap","target":"Goods$slot"}
{"cmd":"dump","what":"board"}
{"cmd":"tap","target":"m_btnGamePause"}
{"cmd":"tap","target":"Goods$slot"}
{"cmd":"dump","what":"all"}
{"cmd":"tap","target":"Goods$slot"}
{"cmd":"pointer","event":"click","at":[0,450]}
{"cmd":"dump","what":"all"}
{"cmd":"tap","target":"Goods$slot"}
{"cmd":"tap_cell","cell":[3,4]}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
CMDS
  check "booster$slot" "
slot, stat, fives, keeps = $slot, '$2', $3, $4
start, _, before, arm, armed, pause, again, disarmed, arm2, mask, masked, arm3, tap, settled, after = a
count = lambda d: d['data']['items']['items'][str(slot)]
fives_on = lambda d: sum(row.count('M5') for row in d['board']['tiles'])
assert before['ok'] and count(before) == 2 and fives_on(before) == 3, before
assert arm['ok'] and armed['board']['blocked'], ('armed: paths off, tiles tappable', armed)
assert not pause['ok'] and 'ItemMask' in pause['error'], ('the mask covers the rest of the screen', pause)
assert again['ok'] and again['object'].endswith('Goods%d' % slot), again
assert not disarmed['board']['blocked'], ('the armed button tapped again disarms it', disarmed['board'])
assert count(disarmed) == 2 and disarmed['level']['stats'][stat] == 0, 'disarming spends nothing'
assert arm2['ok'] and mask['ok'] and (mask['hit'] or '').endswith('ItemMask'), mask
assert not masked['board']['blocked'] and count(masked) == 2, ('a tap on the mask disarms', masked['board'])
assert arm3['ok'] and tap['ok'], tap
assert tap['hit'] and 'ItemMask' not in tap['hit'] and 'TileParent' in tap['hit'], ('the tile takes the tap', tap)
assert settled['ok'], settled
assert after['level']['stats'][stat] == 1, after['level']['stats']
assert count(after) == 1, ('one item spent', after['data']['items'])
assert fives_on(after) == fives, after['board']['tiles']
tb, ta = before['board']['tiles'], after['board']['tiles']
if keeps:
    changed = [(x, 8 - r) for r in range(9) for x in range(7) if tb[r][x] != ta[r][x]]
    assert changed == [(3, 4)], ('only the tapped tile changes', changed)
assert after['level']['step'] == 20, 'a booster spends no move'
assert not after['board']['blocked'] and not after['level']['isOver'], after['level']
" "booster $slot"
}

booster 1 UseProp1 2 False   # hammer: the tile goes, its column falls
booster 2 UseProp2 0 False   # colour clear: every colour-5 tile goes
booster 3 UseProp3 2 True    # paintbrush: the tile takes another colour in place

# A booster that releases tiles holds the board until its release has run: a path drawn
# in the short wait after the tap is not taken, and the booster's own effect lands.
# busy SLOT FIVES_LEFT
busy() {
  play "busy$1" "$work/level.json" <<CMDS
{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"tap","target":"Goods$1"}
{"cmd":"tap_cell","cell":[3,4]}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
CMDS
  check "busy$1" "
_, _, arm, tap, path, settled, after = a
assert arm['ok'] and tap['ok'] and path['ok'] and settled['ok'], a
assert [0, 0] not in path['linked'], ('the board took a path during the release', path)
lv = after['level']
assert lv['step'] == 20 and lv['stats']['NowMoveCount'] == 0, ('no move spent', lv)
assert sum(row.count('M5') for row in after['board']['tiles']) == $2, after['board']['tiles']
assert after['data']['items']['items']['$1'] == 1, after['data']['items']
" "path during booster $1"
}

busy 1 2   # hammer
busy 2 0   # colour clear

# The lose panel offers the pre-level boosters for the retry: item 5 (a row-clear special)
# picked there is placed after the new attempt's goal preview and spent once.
play lose "$work/lose.json" <<'CMDS'
{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle"}
{"cmd":"tap","target":"m_close"}
{"cmd":"settle"}
{"cmd":"dump","what":"ui"}
{"cmd":"tap","target":"ItemProp_5"}
{"cmd":"tap","target":"btnAgain"}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
CMDS
check lose '
start, _, path, _, close, _, lost, pick, again, settled, retry = a
assert path["ok"] and close["ok"] and lost["ui"]["panels"]["lose"], lost
assert pick["ok"] and "Lose" in pick["object"], ("the lose panel has the picker", pick)
assert again["ok"] and settled["ok"], (again, settled)
lv = retry["level"]
assert lv["step"] == 1 and not lv["isOver"] and lv["stats"]["UseBoosters1"] == 1, lv
assert retry["data"]["items"]["items"]["5"] == 1, retry["data"]["items"]
assert sum(c.endswith("+1") for row in retry["board"]["tiles"] for c in row) == 1, retry["board"]["tiles"]' "lose panel picker"

echo "boosters: ok"

#!/usr/bin/env bash
# The whole tutorial through the real executable, from a fresh install: stage 0 in the
# lobby and on level 1, then stages 1-7 on levels 6, 11, 21, 37, 61, 81 and 101, each level
# reached through the level record (written with savetool between runs) and started from
# the lobby's start button. Every stage is played as a player does it: taps on the dark
# mask, and the taught path dragged through the holes, which must sit on the taught cells.
# Stage 3 is also quit during its move step and starts again from its first step.
source "$(dirname "$0")/lib/prelude.sh"
data="$work/data"

# run NAME: the game on $data with the script $work/NAME.in; answers in NAME.out.
run() {
  "$game" --headless --seed 4 --data-dir "$data" --script "$work/$1.in" >"$work/$1.out" 2>"$work/$1.log" \
    || fail "run $1 exited $? (log: $(tail -n 5 "$work/$1.log"); answers: $(cat "$work/$1.out"))"
}
level_record() {  # LEVEL: the player has reached LEVEL
  echo "{\"currentLevel\": $1, \"maxEnterLevel\": $1}" >"$work/levels.json"
  "$savetool" encode "$work/levels.json" "$data/POJqOoSLojLN46o/DAT_LEVEL_INFO" >/dev/null || fail "savetool encode"
}

# The checks: `a` are the answers; guide(i) the guide object of answer i.
common='
def guide(i): return a[i]["ui"]["guide"]
def cell_hole(board_cell, expand):
    # Cells are 96.6 wide; the 7 x 9 board is centred 60 below the canvas centre.
    x, y = board_cell
    cx, cy = 96.6 * (x - 3), -60 + 96.6 * (y - 4)
    h = 48.3 * expand
    return [cx - h, cy - h, cx + h, cy + h]
def holes_on(g, cells, expand=1.1):
    want = [cell_hole(c, expand) for c in cells]
    assert len(g["holes"]) == len(want), g
    for got, w in zip(g["holes"], want):
        assert all(abs(p - q) < 0.05 for p, q in zip(got, w)), (got, w)
for i, x in enumerate(a): assert x["ok"], (i, x)
'

# ---- stage 0: the start button, then level 1 ----
cat >"$work/s0.in" <<'CMDS'
{"cmd":"dump","what":"ui"}
{"cmd":"tap","target":"btnStartGame"}
{"cmd":"dump","what":"ui"}
{"cmd":"tap","target":"btn_Play"}
{"cmd":"settle"}
{"cmd":"wait","seconds":0.7}
{"cmd":"dump","what":"ui"}
{"cmd":"pointer","event":"click","at":[0,-800]}
{"cmd":"wait","seconds":1.5}
{"cmd":"dump","what":"ui"}
{"cmd":"path","cells":[[3,4],[4,3],[3,2]]}
{"cmd":"settle"}
{"cmd":"wait","seconds":0.7}
{"cmd":"dump","what":"ui"}
{"cmd":"pointer","event":"click","at":[0,-800]}
{"cmd":"dump","what":"all"}
CMDS
run s0
check s0 "$common
g = guide(0); assert g['stage'] == 0 and g['step'] == 0 and g['finger'] and not g['mask'], g
assert not guide(2)['finger'], 'the first release hides the finger'
g = guide(6); assert g['step'] == 1 and g['mask'] and g['caption'] and len(g['holes']) == 1, g
assert g['bubble'].startswith('These are your goals'), g
assert a[7]['hit'] == 'MainScene/guidelayer/Mask', a[7]
g = guide(9); assert g['step'] == 2 and g['link'] and g['fingerCycling'] and not g['caption'], g
holes_on(g, [(3, 4), (4, 3), (3, 2)])
assert len(a[10]['linked']) == 3, a[10]
g = guide(13); assert g['step'] == 3 and g['mask'] and g['caption'] and g['holes'] == [], g
assert g['bubble'].startswith('Great link'), g
assert a[15]['ui']['guide']['stage'] == 1 and not a[15]['ui']['guide']['mask'], a[15]['ui']['guide']
assert a[15]['data']['player']['guideStep'] == 1
" "stage 0 did not play through"

# ---- stages 1-7: the intro, the taught move, the closing word ----
# stage, level, the cells of the move step's holes, the path dragged (the honey at (4,0)
# and the duck at (3,3) are shown, not linked)
stages=$(cat <<'ROWS'
1 6 [[4,1],[5,1],[5,2]] [[4,1],[5,1],[5,2]]
2 11 [[3,6],[3,5],[3,4],[3,3]] [[3,6],[3,5],[3,4],[3,3]]
3 21 [[2,5],[2,4],[2,3]] [[2,5],[2,4],[2,3]]
4 37 [[1,5],[2,5],[3,5],[4,5]] [[1,5],[2,5],[3,5],[4,5]]
5 61 [[4,1],[5,1],[5,2],[4,0]] [[4,1],[5,1],[5,2]]
6 81 [[2,3],[2,2],[3,2],[3,3]] [[2,3],[2,2],[3,2]]
7 101 [[1,3],[2,3],[3,3],[4,3]] [[1,3],[2,3],[3,3],[4,3]]
ROWS
)
while read -r stage level path drag; do
  level_record "$level"
  if [ "$stage" = 3 ]; then  # quit in the move step: the stage starts over next time
    cat >"$work/quit.in" <<'CMDS'
{"cmd":"tap","target":"btnStartGame"}
{"cmd":"tap","target":"btn_Play"}
{"cmd":"settle"}
{"cmd":"wait","seconds":0.7}
{"cmd":"pointer","event":"click","at":[0,-800]}
{"cmd":"dump","what":"all"}
{"cmd":"quit"}
CMDS
    run quit
    check quit "$common
g = a[5]['ui']['guide']; assert g['stage'] == 3 and g['step'] == 1, g
assert a[5]['data']['player']['guideStep'] == 3
" "stage 3 did not reach its move step"
  fi
  cat >"$work/s$stage.in" <<CMDS
{"cmd":"tap","target":"btnStartGame"}
{"cmd":"tap","target":"btn_Play"}
{"cmd":"settle"}
{"cmd":"wait","seconds":0.7}
{"cmd":"dump","what":"all"}
{"cmd":"pointer","event":"click","at":[0,-800]}
{"cmd":"wait","seconds":1.5}
{"cmd":"dump","what":"ui"}
{"cmd":"path","cells":$drag}
{"cmd":"settle","timeout":60}
{"cmd":"wait","seconds":0.7}
{"cmd":"dump","what":"ui"}
{"cmd":"pointer","event":"click","at":[0,-800]}
{"cmd":"dump","what":"all"}
CMDS
  run "s$stage"
  check "s$stage" "$common
import json
stage, level, path, drag = $stage, $level, json.loads('$path'), json.loads('$drag')
g = a[4]['ui']['guide']
assert a[4]['level']['level'] == level, a[4]['level']
assert g['stage'] == stage and g['step'] == 0 and g['mask'] and g['caption'] and g['bubble'], g
intro = {1: [(3, 1), (4, 2), (6, 1)], 2: [(3, 4)], 3: [(2, 4)], 4: [(3, 5)], 5: [(4, 0)], 6: [(3, 3)], 7: [(3, 3)]}
holes_on(g, intro[stage], 1 if stage == 1 else 1.1)
assert a[5]['hit'] == 'MainScene/guidelayer/Mask', a[5]
g = guide(7); assert g['step'] == 1 and g['link'] and g['fingerCycling'] and g['bubble'], g
holes_on(g, path)
assert len(a[8]['linked']) == len(drag), a[8]
g = guide(11); assert g['step'] == 2 and g['mask'] and g['caption'] and g['holes'] == [] and g['bubble'], g
g = a[13]['ui']['guide']
assert a[13]['data']['player']['guideStep'] == stage + 1, a[13]['data']['player']
assert g['overlay'] == (stage < 7) and not g['mask'] and not g['finger'], g
" "stage $stage did not play through"
done <<<"$stages"
echo "guide_stages: all eight stages played"

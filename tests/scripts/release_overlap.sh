#!/usr/bin/env bash
# A duck's release inside a longer one, through the real executable on a level file
# written here: a path of six earns a special and drops a duck to the bottom; the duck
# leaves by a release of its own while the path's release still runs. The player keeps
# drawing a path of the three colour-1 tiles all the while. Only a path drawn once every
# release has ended may be taken, once: three colour-1 tiles are collected at most, and
# each move spent is a path taken.
source "$(dirname "$0")/lib/prelude.sh"

# Top row first. "1_0_c" a tile of colour c, "4" a duck. Column 6 holds the colour-1
# tiles and is never moved; the refill draws colours 4 and 5 only.
python3 - "$work/duck.json" <<'PY'
import json, sys
rows = ["4545451", "5454541", "4545451", "5454545", "4545454", "5454545", "4545454", "5D54545", "0000004"]
tile_map = [["4" if c == "D" else "1_0_" + c for c in row] for row in rows]
json.dump({"tileMap": tile_map, "sptiles": [[0] * 7 for _ in range(9)],
           "tileSet": [{"tileType": 4, "rate": 1}, {"tileType": 5, "rate": 1}],
           "goal": [{"category": 1, "tileType": 1, "count": 50}, {"category": 2, "tileType": 2, "count": 5}],
           "limit": {"type": 0, "condition": 10}, "star": [10, 20, 30]}, open(sys.argv[1], "w"))
PY

{
  echo '{"cmd":"start_level","level":1}'
  echo '{"cmd":"settle"}'
  echo '{"cmd":"path","cells":[[0,0],[1,0],[2,0],[3,0],[4,0],[5,0]]}'
  for _ in $(seq 30); do
    echo '{"cmd":"path","cells":[[6,8],[6,7],[6,6]]}'
    echo '{"cmd":"wait","seconds":0.05}'
  done
  echo '{"cmd":"settle"}'
  echo '{"cmd":"dump","what":"all"}'
} >"$work/script.jsonl"

set +e
"$bin" --headless --seed 5 --data-dir "$work/data" --level-file 1="$work/duck.json" \
  --script "$work/script.jsonl" >"$work/out.jsonl"
set -e

python3 -c "import json,sys
a=[json.loads(l) for l in open(sys.argv[1]) if l.strip()]
assert all(x['ok'] for x in a), [x for x in a if not x['ok']]
first, attempts, end = a[2], [x for x in a[3:-2] if 'linked' in x], a[-1]
assert len(first['linked']) == 6, first
taken = [x for x in attempts if len(x['linked']) == 3]
lv = end['level']
assert lv['goals']['2_2'] == 4, ('the duck was collected once', lv['goals'])
assert lv['goals']['1_1'] == 47, ('taken once, after the first release: only three colour-1 tiles ever stood on the board', lv['goals'])
assert lv['step'] == 10 - 1 - len(taken), ('a move for each path taken', lv['step'], len(taken))
assert lv['stats']['NowMoveCount'] == 1 + len(taken), lv['stats']
assert not lv['isOver'], lv
assert end['data']['levels']['currentLevel'] == 1, end['data']['levels']
" "$work/out.jsonl" || fail "overlapping releases (answers: $(cat "$work/out.jsonl"))"

echo "release overlap: ok"

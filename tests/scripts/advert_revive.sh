#!/usr/bin/env bash
# A revive paid with a rewarded video through the real executable: the only move of the
# level is spent, the last chance's advert button opens the house advert, the player
# watches it to the end and closes it, and the five extra moves are played.
source "$(dirname "$0")/lib/prelude.sh"

# One colour, so any path of neighbours links; a goal out of reach, so the move loses.
one_colour_level "$work/level.json" 1 999
move='{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}'
{
  cat <<'CMDS'
{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle"}
{"cmd":"tap","target":"m_play_ad"}
{"cmd":"wait","seconds":2}
{"cmd":"tap","target":"m_btn_cost"}
{"cmd":"dump","what":"level"}
{"cmd":"wait","seconds":4}
{"cmd":"tap","target":"btnAdClose"}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
CMDS
  for _ in 1 2 3 4 5; do echo "$move"; echo '{"cmd":"settle"}'; done
  echo '{"cmd":"dump","what":"level"}'
} >"$work/script.txt"

set +e
"$bin" --headless --seed 3 --data-dir "$work/data" --level-file "1=$work/level.json" \
  --script "$work/script.txt" >"$work/run.out" 2>"$work/run.err"
set -e
check run '
covered = [x for x in a if "error" in x]
assert len(covered) == 1 and "m_btn_cost" in covered[0]["error"], covered  # under the advert
dumps = [x for x in a if "level" in x and isinstance(x["level"], dict)]
assert len(dumps) == 3, dumps
during, after, end = dumps
assert during["level"]["step"] == 0, during["level"]
assert after["level"]["step"] == 5, after["level"]
assert after["data"]["player"]["AdNum"] == 1, after["data"]["player"]
paths = [x for x in a if "linked" in x]
assert len(paths) == 6 and all(len(p["linked"]) == 3 for p in paths), paths
assert end["level"]["step"] == 0, end["level"]
' "revive by advert"

# With no fill (the command-line setting) the advert button shows nothing: the last chance
# stays, with the "no video" toast, and the network asked for a video again.
cat >"$work/none.txt" <<'CMDS'
{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle"}
{"cmd":"tap","target":"m_play_ad"}
{"cmd":"wait","seconds":0.2}
{"cmd":"dump","what":"all"}
{"cmd":"tap","target":"btnAdClose"}
CMDS
set +e
"$bin" --headless --seed 3 --ads never --data-dir "$work/none" --level-file "1=$work/level.json" \
  --script "$work/none.txt" >"$work/none.out" 2>"$work/none.err"
set -e
check none '
shown = [x for x in a if "ui" in x][0]
assert shown["ui"]["panels"]["lastchance"] and shown["level"]["step"] == 0, shown["ui"]
assert len(shown["ui"]["toasts"]) == 1, shown["ui"]["toasts"]
assert shown["data"]["player"]["AdNum"] == 0
assert not a[-1]["ok"] and "btnAdClose" in a[-1]["error"], a[-1]
' "no advert without fill"
echo ok

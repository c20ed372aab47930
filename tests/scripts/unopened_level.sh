#!/usr/bin/env bash
# A level whose file does not load never strands the player: started from the lobby's
# start panel, by start_level, or as the next level after a win, the game goes back to
# the lobby with a toast saying the level could not be opened, logs why, and stays
# usable (the lobby's start button works, a sound level plays).
source "$(dirname "$0")/lib/prelude.sh"

# A one-colour board whose first path meets the goal, and two files the loader refuses.
python3 - "$work" <<'PY'
import json, sys
w = sys.argv[1]
json.dump({"tileMap": [["1"] * 7 for _ in range(9)], "sptiles": [[0] * 7 for _ in range(9)],
           "tileSet": [{"tileType": 0, "rate": 1}], "goal": [{"category": 1, "tileType": 0, "count": 3}],
           "limit": {"type": 0, "condition": 5}, "star": [10, 20, 30]}, open(w + "/easy.json", "w"))
open(w + "/garbled.json", "w").write('{"tileMap": [["1", "1"')
json.dump({"tileSet": [{"tileType": 0, "rate": 1}], "limit": {"type": 0, "condition": 5}},
          open(w + "/no_board.json", "w"))
PY

# play NAME ARGS...: runs the script on stdin with fresh saved data; answers in NAME.out,
# the log in NAME.log.
play() {
  local name=$1
  shift
  set +e
  "$bin" --headless --seed 3 --data-dir "$work/$name.data" "$@" --script - >"$work/$name.out" 2>"$work/$name.log"
  set -e
}

# check NAME PYTHON MESSAGE: PYTHON sees `a` (the parsed answers), `log` and `lobby(ui)`,
# true when the lobby is on show with no window, panel or board of a level over it.
check() {
  python3 -c "import json,sys
a=[json.loads(l) for l in open(sys.argv[1]) if l.strip()]
log=open(sys.argv[2]).read()
said='This level couldn\'t be opened. Please try again later.'
def lobby(ui):
    return ui['scene'] == 'welcome' and ui['windows'] == [] and not any(ui['panels'].values())
$2" "$work/$1.out" "$work/$1.log" || fail "$3 (answers: $(cat "$work/$1.out"); log: $(tail -5 "$work/$1.log"))"
}

# From the lobby, the way a player starts the current level.
for refused in garbled no_board; do
  play "lobby_$refused" --level-file 1="$work/$refused.json" <<'CMDS'
{"cmd":"wait","seconds":0.5}
{"cmd":"tap","target":"btnStartGame"}
{"cmd":"wait","seconds":0.5}
{"cmd":"tap","target":"btn_Play"}
{"cmd":"wait","seconds":0.2}
{"cmd":"dump","what":"all"}
{"cmd":"wait","seconds":2}
{"cmd":"tap","target":"btnStartGame"}
{"cmd":"wait","seconds":0.5}
{"cmd":"dump","what":"ui"}
CMDS
  check "lobby_$refused" '
_, start, _, play, _, out, _, again, _, panel = a
assert start["ok"] and play["ok"], (start, play)
ui = out["ui"]
assert lobby(ui), "back in the lobby: %s" % ui
assert said in ui["toasts"], ui["toasts"]
assert out["level"]["isOver"], out["level"]
assert all(c in ("W", "E") for row in out["board"].get("tiles", []) for c in row), "no board is left on show"
assert "level 1 (map 1) cannot be opened" in log, "the log says which level"
assert "not valid JSON" in log or "tileMap" in log, "the log says why"
assert "Routine not started" not in log, log
assert again["ok"] and panel["ui"]["windows"] == ["wndstart"], ("the start button works again", again, panel)
' "a refused level file ($refused) started from the lobby"
done

# start_level answers that the level did not open; a sound level then plays.
play direct --level-file 2="$work/garbled.json" <<'CMDS'
{"cmd":"start_level","level":2}
{"cmd":"wait","seconds":0.2}
{"cmd":"dump","what":"ui"}
{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"dump","what":"all"}
CMDS
check direct '
refused, _, ui, start, settle, out = a
assert not refused["ok"] and "could not be opened" in refused["error"], refused
assert lobby(ui["ui"]) and said in ui["ui"]["toasts"], ui
assert start["ok"] and settle["ok"], (start, settle)
assert out["level"]["level"] == 1 and not out["level"]["isOver"] and out["level"]["step"] > 0, out["level"]
assert sum(c.startswith("M") for row in out["board"]["tiles"] for c in row) >= 20, out["board"]["tiles"]
' "start_level of a refused level, then a sound one"

# The next level after a win is the refused one: the win is kept, the lobby comes back.
play next --level-file 1="$work/easy.json" --level-file 2="$work/garbled.json" <<'CMDS'
{"cmd":"start_level","level":1}
{"cmd":"settle"}
{"cmd":"path","cells":[[0,0],[1,0],[2,0]]}
{"cmd":"settle","timeout":60}
{"cmd":"tap","target":"btnContinue"}
{"cmd":"wait","seconds":0.2}
{"cmd":"dump","what":"all"}
CMDS
check next '
start, _, path, settle, cont, _, out = a
assert start["ok"] and path["ok"] and settle["ok"] and cont["ok"], a[:5]
assert lobby(out["ui"]) and said in out["ui"]["toasts"], out["ui"]
levels = out["data"]["levels"]
assert levels["currentLevel"] == 2 and levels["levelStarMapping"]["1"]["star"] >= 1, levels
assert out["data"]["player"]["starCount"] == levels["levelStarMapping"]["1"]["star"], out["data"]["player"]
assert "level 2 (map 2) cannot be opened" in log, "the log says which level"
assert out["level"]["level"] == 1 and out["level"]["map"] == 1, ("the level played last stays in the record", out["level"])
' "the next level after a win is refused"
echo "unopened level: ok"

#!/usr/bin/env bash
# Reduced motion changes how the game looks, never how a level plays out: with the same
# seed and the same moves, a level played with the switch on ends on the same board, score
# and moves as with it off. The moves are the idle hint's, taken one after another, so
# both runs draw them from the board they see; a difference anywhere shows at once.
source "$(dirname "$0")/lib/prelude.sh" "$@"

play() {  # play NAME MOTION(0|1)
  python3 - "$bin" "$work/$1" "$2" >"$work/$1.out" <<'PY' || fail "run $1"
import json, subprocess, sys
bin, data, motion = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
game = subprocess.Popen([bin, "--headless", "--seed", "4242", "--data-dir", data, "--script", "-"],
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
def cmd(**c):
    game.stdin.write(json.dumps(c) + "\n"); game.stdin.flush()
    answer = json.loads(game.stdout.readline())
    if not answer.get("ok"): raise SystemExit(f"{c} -> {answer}")
    return answer
cmd(cmd="wait", seconds=0.5)
cmd(cmd="tap", target="btnSetting")
cmd(cmd="wait", seconds=0.5)
if motion: cmd(cmd="tap", target="btnMotion")
assert cmd(cmd="dump", what="ui")["ui"]["settings"]["reducedMotion"] is motion
cmd(cmd="tap", target="btnSettingClose")
cmd(cmd="start_level", level=5)
cmd(cmd="settle")
moves = []
for _ in range(8):
    cmd(cmd="wait", seconds=5.1)
    hint = cmd(cmd="dump", what="board")["board"]["hint"]
    if not hint: break
    moves.append(hint)
    cmd(cmd="path", cells=hint)
    cmd(cmd="settle")
end = cmd(cmd="dump", what="all")
cmd(cmd="quit")
game.wait()
print(json.dumps({"moves": moves, "tiles": end["board"]["tiles"], "overlays": end["board"]["overlays"],
                  "score": end["level"]["score"], "step": end["level"]["step"], "goals": end["level"]["goals"]}))
PY
}

play full 0
play reduced 1
python3 - "$work" <<'PY' || fail "reduced motion changed the outcome"
import json, sys
w = sys.argv[1]
full, reduced = (json.load(open(f"{w}/{n}.out")) for n in ("full", "reduced"))
assert len(full["moves"]) >= 5, full["moves"]
for key in ("moves", "tiles", "overlays", "score", "step", "goals"):
    assert full[key] == reduced[key], (key, full[key], reduced[key])
PY
echo "reduced motion outcome: ok"

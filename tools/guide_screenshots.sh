#!/usr/bin/env bash
# Screenshots of the tutorial: the move step of each of the eight stages, as
# docs/screenshots/guide_stage0.png ... guide_stage7.png, at the default 540x960. Each
# stage gets a fresh data folder whose records put the player at that stage and level;
# the game runs headless (the frame a window would show) and is played through the
# automation interface as a player does: taps on the centres of the lobby's start button
# and the start panel's play button, taps on the mask until the step that waits for the
# taught path. Before each screenshot the tutorial's state must say that stage's move
# step (mask up, the path expected); anything else stops the script with exit code 1.
#   tools/guide_screenshots.sh [BUILD] [OUT]     (default build/test, docs/screenshots)
set -euo pipefail
BUILD=${1:-build/test}
OUT=${2:-docs/screenshots}
[ -x "$BUILD/linkfall" ] && [ -x "$BUILD/tools/savetool" ] || { echo "no linkfall and tools/savetool in $BUILD" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$OUT"
export SDL_AUDIODRIVER=dummy

record() {  # DATA NAME JSON
  mkdir -p "$1/POJqOoSLojLN46o"
  echo "$3" >"$work/record.json"
  "$BUILD/tools/savetool" encode "$work/record.json" "$1/POJqOoSLojLN46o/$2" >/dev/null
}

levels=(1 6 11 21 37 61 81 101)
for stage in 0 1 2 3 4 5 6 7; do
  data="$work/data$stage"
  level=${levels[$stage]}
  record "$data" DAT_PLAYER_INFO "{\"guideStep\": $stage}"
  record "$data" DAT_LEVEL_INFO "{\"currentLevel\": $level, \"maxEnterLevel\": $level}"
  shot=$(realpath -m "$OUT/guide_stage$stage.png")
  python3 - "$BUILD/linkfall" "$data" "$stage" "$shot" "$work/game$stage.log" <<'PY'
import json, subprocess, sys
game, data, stage, shot, log = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
p = subprocess.Popen([game, "--headless", "--seed", "4", "--ads", "never", "--data-dir", data, "--script", "-"],
                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=open(log, "w"), text=True)

def say(**cmd):
    p.stdin.write(json.dumps(cmd) + "\n")
    p.stdin.flush()
    line = p.stdout.readline()
    if not line:
        sys.exit(f"stage {stage}: the game stopped answering at {cmd} (log: {log})")
    return json.loads(line)

def must(**cmd):
    a = say(**cmd)
    if not a.get("ok"):
        sys.exit(f"stage {stage}: {cmd} answered {a}")
    return a

def guide():
    return must(cmd="dump", what="ui")["ui"]["guide"]

must(cmd="tap", target="btnStartGame")
must(cmd="settle")
must(cmd="tap", target="btn_Play")
must(cmd="settle")
must(cmd="wait", seconds=0.7)
g = guide()
for _ in range(4):  # the steps before the move wait for a tap on the mask
    if g["link"] or not g["mask"]:
        break
    must(cmd="pointer", event="click", at=[0, -800])
    must(cmd="wait", seconds=1.5)
    g = guide()
must(cmd="wait", seconds=1.1)  # the finger on its way along the path
g = guide()
if g["stage"] != stage or not (g["mask"] and g["link"] and g["holes"]):
    sys.exit(f"stage {stage}: not at the move step before the screenshot: {g}")
must(cmd="screenshot", file=shot)
must(cmd="quit")
p.wait()
PY
  echo "stage $stage: $OUT/guide_stage$stage.png"
done

#!/usr/bin/env bash
# Screenshots of the tutorial in a real window (under Xvfb, driven by xdotool): the move
# step of each of the eight stages, as docs/screenshots/guide_stage0.png ... guide_stage7.png.
# Each stage gets a fresh data folder whose records put the player at that stage and level.
#   tools/guide_screenshots.sh [BUILD] [OUT]     (default build/test, docs/screenshots)
set -euo pipefail
BUILD=${1:-build/test}
OUT=${2:-docs/screenshots}
for tool in Xvfb xdotool import; do command -v "$tool" >/dev/null || { echo "needs $tool"; exit 1; }; done
work=$(mktemp -d)
display=":$((150 + RANDOM % 50))"
Xvfb "$display" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$OUT"

px() { python3 -c "import sys; s=540/1024; print(round(270+float(sys.argv[1])*s), round(480-float(sys.argv[2])*s))" "$1" "$2"; }
tap() {  # X Y [PAUSE]: a click at canvas units
  read -r x y < <(px "$1" "$2")
  xdotool mousemove --window "$win" "$x" "$y" mousedown 1
  sleep 0.08
  xdotool mouseup 1
  sleep "${3:-0.8}"
}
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
  "$BUILD/linkfall" --window 540x960 --seed 4 --data-dir "$data" >"$work/game$stage.log" 2>&1 &
  game_pid=$!
  win=$(timeout 20 xdotool search --sync --name '^Linkfall$' | head -1)
  sleep 2
  tap 0 -300 1.2    # the lobby's start button
  tap 0 -320 4      # the start panel's play button; the goal preview opens and closes
  tap 0 -800 2.6    # the mask: the move step, its finger on the way
  import -window root "$OUT/guide_stage$stage.png"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  echo "stage $stage: $OUT/guide_stage$stage.png"
done

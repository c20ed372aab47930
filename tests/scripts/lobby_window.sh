#!/usr/bin/env bash
# A scripted session in a real window under Xvfb, played with the mouse as a finger would:
# the lobby, a swipe to the next page and the menu back home, the level map, the start
# panel, a level played to its end (out of moves, no last chance, the lose screen), and
# home to the lobby again. Screenshots of every screen go to
# $LOBBY_SHOTS (default: a folder under the build directory).
# Skips (exit 0) when Xvfb, xdotool or ImageMagick is missing (scripts/setup installs them).
set -euo pipefail
BUILD=${1:-${LINKFALL_BUILD:-build/test}}
bin="$BUILD/linkfall"
for tool in Xvfb xdotool import compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup installs xvfb, xdotool and imagemagick)"
    exit 0
  fi
done
[ -x "$bin" ] || { echo "FAIL: no executable $bin"; exit 1; }

shots=${LOBBY_SHOTS:-$BUILD/lobby_shots}
work=$(mktemp -d)
mkdir -p "$shots"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A level of one colour with a goal it cannot reach in five moves: any three cells in a
# row link, and the level ends on its moves.
python3 - "$work/level1.json" <<'PY'
import json, sys
json.dump({"xOffset": 0, "yOffset": 0, "tileMap": [["1"] * 7 for _ in range(9)],
           "sptiles": [[0] * 7 for _ in range(9)], "tileSet": [{"tileType": 0, "rate": 1}],
           "goal": [{"category": 1, "tileType": 1, "count": 50}], "limit": {"type": 0, "condition": 5},
           "star": [100, 200, 300]}, open(sys.argv[1], "w"))
PY

# The player starts past the tutorial: its mask would cover level 1.
mkdir -p "$work/data/POJqOoSLojLN46o"
echo '{"guideStep": 8}' >"$work/player.json"
"$BUILD/tools/savetool" encode "$work/player.json" "$work/data/POJqOoSLojLN46o/DAT_PLAYER_INFO" >/dev/null \
  || fail "savetool encode"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
export SDL_VIDEODRIVER=x11  # a real window, whatever the caller chose for headless tests
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$bin" --window 540x960 --data-dir "$work/data" --level-file "1=$work/level1.json" >"$work/game.log" 2>&1 &
game_pid=$!
win=$(timeout 20 xdotool search --sync --name '^Linkfall$' | head -1) || fail "no game window (log: $(cat "$work/game.log"))"
sleep 2

# Canvas units (1024 x 1820, origin at the centre, y up) to window pixels at 540 x 960.
px() { python3 -c "import sys; s=540/1024; print(round(270+float(sys.argv[1])*s), round(480-float(sys.argv[2])*s))" "$1" "$2"; }
tap() {
  read -r x y < <(px "$1" "$2")
  xdotool mousemove --window "$win" "$x" "$y" mousedown 1
  sleep 0.08
  xdotool mouseup 1
  sleep "${3:-0.8}"
}
# drag X0 Y0 X1 Y1 [steps]: press, move in steps a frame or two apart, release.
drag() {
  local steps=${5:-8}
  read -r x0 y0 < <(px "$1" "$2")
  read -r x1 y1 < <(px "$3" "$4")
  xdotool mousemove --window "$win" "$x0" "$y0" mousedown 1
  for i in $(seq "$steps"); do
    sleep 0.03
    xdotool mousemove --window "$win" $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
  done
  sleep 0.05
  xdotool mouseup 1
}
shot() { import -window root "$shots/$1.png"; }
# differ A B MIN: the two screenshots differ by at least MIN (RMSE, 0..1).
rmse() { compare -metric RMSE "$shots/$1.png" "$shots/$2.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/'; }
differ() { python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= float(sys.argv[2]) else 1)" "$(rmse "$1" "$2")" "$3" \
  || fail "$1 and $2 look alike (RMSE $(rmse "$1" "$2")): $4"; }
alike() { python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) <= float(sys.argv[2]) else 1)" "$(rmse "$1" "$2")" "$3" \
  || fail "$1 and $2 differ (RMSE $(rmse "$1" "$2")): $4"; }

shot 01_lobby
drag 300 200 -400 200 10            # swipe left: the rank page slides in
sleep 1
shot 02_rank_page
differ 01_lobby 02_rank_page 0.05 "a swipe moves the pages"
tap 0 -810 1.2                      # menu: home
shot 03_lobby_again
alike 01_lobby 03_lobby_again 0.02 "the menu brings the main page back"

tap 0 -480                          # the level map
shot 04_level_map
differ 01_lobby 04_level_map 0.05 "the level map opens"
tap 410 640                         # its close button
tap 0 -300                          # start: the panel of the current level
shot 05_start_panel
differ 01_lobby 05_start_panel 0.05 "the start panel opens"
tap 0 -385 3                        # play
shot 06_level
differ 05_start_panel 06_level 0.05 "the level starts"

for _ in 1 2 3 4 5; do              # three cells of the middle row, five moves
  drag -290 -61 -97 -61 6
  sleep 1.5
done
sleep 1
shot 07_last_chance
tap 328 332 2                       # no thanks: the lose screen
shot 08_lose
differ 07_last_chance 08_lose 0.01 "the last chance gives way to the lose screen"
tap -170 -480 2                     # home
shot 09_home
alike 01_lobby 09_home 0.02 "home is the lobby again"
kill -0 "$game_pid" 2>/dev/null || fail "the game stopped (log: $(cat "$work/game.log"))"
echo "PASS: lobby session in a window; screenshots in $shots"

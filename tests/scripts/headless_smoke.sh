#!/usr/bin/env bash
# The executable end to end: a headless run boots, runs its frames, writes a screenshot of
# the output size, leaves no save file on a fresh data directory but stores the chosen
# language, and a bad command line exits with code 2.
source "$(dirname "$0")/lib/prelude.sh"

"$bin" --headless --frames 120 --data-dir "$work/data" --screenshot "$work/out.png" \
  || fail "headless run exited $?"
[ -s "$work/out.png" ] || fail "no screenshot written"
size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$work/out.png")
[ "$size" = "540x960" ] || fail "screenshot is $size, expected 540x960"

"$bin" --headless --frames 10 --window 300x400 --data-dir "$work/data2" --screenshot "$work/small.png" \
  || fail "headless run with --window exited $?"
size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$work/small.png")
[ "$size" = "300x400" ] || fail "screenshot is $size, expected 300x400"

# First start writes no save file until the first change (preferences, the play
# reports and the one-game-per-folder lock may exist), except the game settings, which store the day first seen.
saves=$(find "$work/data" -type f ! -name 'prefs.json' ! -name 'instance.lock' ! -name 'DAT_GAME_SETTING*' ! -path "$work/data/analytics/*" | wc -l)
[ "$saves" -eq 0 ] || fail "a fresh start wrote save files: $(find "$work/data" -type f)"

# The start-up chose the display language and stored it.
lang=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("LOCALDATA_LANGUAGE_ID"))' "$work/data/prefs.json")
[ "$lang" = "3" ] || fail "LOCALDATA_LANGUAGE_ID is $lang after start-up, expected 3"

set +e
"$bin" --window 12 >/dev/null 2>&1; rc=$?
set -e
[ "$rc" -eq 2 ] || fail "bad --window exited $rc, expected 2"
set +e
"$bin" --no-such-option >/dev/null 2>&1; rc=$?
set -e
[ "$rc" -eq 2 ] || fail "unknown option exited $rc, expected 2"
echo "headless smoke: ok"

#!/usr/bin/env bash
# The window comes back as the last run left it: a run with --window 600x700 stores its
# place and size, and the next run without --window opens at that size (its screenshot
# shows it); a size on the command line still wins. Real windows on SDL's dummy video
# driver, a few frames each.
source "$(dirname "$0")/lib/prelude.sh"
export SDL_VIDEODRIVER=dummy
png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"; }
stored() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("LOCALDATA_WINDOW",""))' "$work/data/prefs.json"; }

"$bin" --frames 5 --window 600x700 --data-dir "$work/data" --screenshot "$work/first.png" || fail "first run exited $?"
[ "$(png_size "$work/first.png")" = "600x700" ] || fail "first window is $(png_size "$work/first.png")"
case "$(stored)" in *,600,700,0) ;; *) fail "stored window '$(stored)', expected its size 600x700" ;; esac

"$bin" --frames 5 --data-dir "$work/data" --screenshot "$work/second.png" || fail "second run exited $?"
[ "$(png_size "$work/second.png")" = "600x700" ] || fail "the second run opened at $(png_size "$work/second.png"), not the stored 600x700"

"$bin" --frames 5 --window 400x500 --data-dir "$work/data" --screenshot "$work/third.png" || fail "third run exited $?"
[ "$(png_size "$work/third.png")" = "400x500" ] || fail "--window 400x500 gave $(png_size "$work/third.png")"
# A stored size beyond every display (it once made a frame buffer of gigabytes at every
# start) opens held to the display (the dummy driver's is 1024x768).
python3 - "$work/data/prefs.json" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
prefs["LOCALDATA_WINDOW"] = "0,0,100000,100000,0"
json.dump(prefs, open(sys.argv[1], "w"))
PY
"$bin" --frames 5 --data-dir "$work/data" --screenshot "$work/huge.png" || fail "a stored 100000x100000 window exited $?"
size=$(png_size "$work/huge.png")
[ "${size%x*}" -le 1024 ] && [ "${size#*x}" -le 768 ] || fail "a stored 100000x100000 window opened at $size"
echo "window memory: ok"

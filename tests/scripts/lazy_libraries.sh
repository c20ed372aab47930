#!/usr/bin/env bash
# Libraries a run loads, from the dynamic loader's own record (LD_DEBUG): a headless start
# and a level draw only the build's PNG rasters (libpng), so SDL_image and the codec
# libraries it brings (JPEG, TIFF, WebP) are never loaded; at a window size the build made
# no rasters for, sprites are rasterised from their SVGs, which loads SDL_image then, and
# the frame still shows them.
source "$(dirname "$0")/lib/prelude.sh"

run() {  # run NAME WxH: the lobby, then level 1 at rest; the loader's record in $work/NAME.ld.*
  # The player starts past the tutorial ($bin's doing, before the recorded run).
  echo '{"cmd":"quit"}' | "$bin" --headless --data-dir "$work/$1.data" --script - > /dev/null 2>&1
  LD_DEBUG=files LD_DEBUG_OUTPUT="$work/$1.ld" "$game" --headless --verbose --seed 5 --window "$2" \
    --data-dir "$work/$1.data" --script - > "$work/$1.out" 2> "$work/$1.log" <<CMDS \
    || fail "the $1 run exited $? ($(tail -3 "$work/$1.log"))"
{"cmd":"wait","seconds":1}
{"cmd":"tap","target":"btnStartGame"}
{"cmd":"wait","seconds":1}
{"cmd":"tap","target":"btn_Play"}
{"cmd":"settle"}
{"cmd":"screenshot","file":"$work/$1.png"}
{"cmd":"quit"}
CMDS
  cat "$work/$1.ld".* | grep -o 'file=[^ ;]*' | sort -u > "$work/$1.libs"
}

run baked 540x960
grep -q 'file=libSDL2-2.0' "$work/baked.libs" || fail "the loader's record names no SDL ($(head -3 "$work/baked.libs"))"
grep -q 'file=libpng16' "$work/baked.libs" || fail "libpng is not loaded"
! grep -q "rasterised from SVG" "$work/baked.log" || fail "the default size rasterised from SVG: $(grep -m1 "rasterised from SVG" "$work/baked.log")"
for lib in libSDL2_image libjpeg libtiff libwebp; do
  ! grep -q "file=$lib" "$work/baked.libs" || fail "a run that draws only rasters loaded $lib"
done

run svg 600x1000
grep -q "rasterised from SVG" "$work/svg.log" || fail "600x1000 drew only sizes the build made"
grep -q 'file=libSDL2_image' "$work/svg.libs" || fail "SDL_image was not loaded for the SVGs"
! grep -q "cannot rasterise" "$work/svg.log" || fail "$(grep -m1 "cannot rasterise" "$work/svg.log")"
# The level's tiles are sprites: the board's middle row holds many colours, not one.
python3 - "$work/svg.png" <<'PY' || fail "the frame drawn from SVGs shows no tiles"
import sys, zlib
data = open(sys.argv[1], "rb").read()
w, h = int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")
idat, at = b"", 8
while at < len(data):
    n = int.from_bytes(data[at:at + 4], "big")
    if data[at + 4:at + 8] == b"IDAT":
        idat += data[at + 8:at + 8 + n]
    at += 12 + n
raw, stride, prev = zlib.decompress(idat), w * 4 + 1, bytearray(w * 4)
rows = []
for y in range(h):  # undo the PNG filters
    f, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
    for i in range(len(line)):
        a = line[i - 4] if i >= 4 else 0
        b, c = prev[i], prev[i - 4] if i >= 4 else 0
        p = a + b - c
        pred = [0, a, b, (a + b) // 2, a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c][f]
        line[i] = (line[i] + pred) & 255
    rows.append(bytes(line))
    prev = line
middle = rows[h // 2]
colours = {middle[x * 4:x * 4 + 3] for x in range(w)}
sys.exit(0 if len(colours) > 20 else 1)
PY
echo "lazy libraries: ok"

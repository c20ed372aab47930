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
python3 - "$work/svg.png" "$(dirname "$0")/lib" <<'PY' || fail "the frame drawn from SVGs shows no tiles"
import sys
sys.dont_write_bytecode = True  # nothing written beside the scripts
sys.path.insert(0, sys.argv[2])
from png_rows import rows
w, h, lines = rows(sys.argv[1])
middle = lines[h // 2]
colours = {middle[x * 4:x * 4 + 3] for x in range(w)}
sys.exit(0 if len(colours) > 20 else 1)
PY
echo "lazy libraries: ok"

#!/usr/bin/env bash
# Sprites rasterised at build time: a start at the default window size and a level played
# from the lobby rasterise no SVG at run time (assets/sprite_sizes.json covers what they
# draw; tools/spritebake/record_sizes.py writes it again), and every frame is the same,
# pixel for pixel, as one drawn from the SVGs alone.
source "$(dirname "$0")/lib/prelude.sh"

tour() {  # tour NAME PACKS: the lobby, the start panel, a level, the pause panel
  mkdir -p "$work/$1"
  "$bin" --headless --verbose --seed 3 --packs "$2" --data-dir "$work/$1/data" --script - \
    > "$work/$1.out" 2> "$work/$1.log" <<CMDS || fail "the $1 tour exited $? ($(tail -3 "$work/$1.log"))"
{"cmd":"wait","seconds":1}
{"cmd":"screenshot","file":"$work/$1/lobby.png"}
{"cmd":"tap","target":"btnStartGame"}
{"cmd":"wait","seconds":1}
{"cmd":"screenshot","file":"$work/$1/start.png"}
{"cmd":"tap","target":"btn_Play"}
{"cmd":"settle"}
{"cmd":"screenshot","file":"$work/$1/level.png"}
{"cmd":"tap","target":"m_btnGamePause"}
{"cmd":"wait","seconds":1}
{"cmd":"screenshot","file":"$work/$1/pause.png"}
{"cmd":"quit"}
CMDS
}

tour baked "$BUILD/packs"
from_svg=$(grep -c "rasterised from SVG" "$work/baked.log" || true)
[ "$from_svg" -eq 0 ] || fail "$from_svg sprite sizes were rasterised from SVG at run time; run tools/spritebake/record_sizes.py $BUILD ($(grep "rasterised from SVG" "$work/baked.log" | head -3))"

# The same packs without their rasters: every size comes from the SVG.
mkdir -p "$work/svg_packs"
for pack in "$BUILD"/packs/*/; do
  name=$(basename "$pack")
  cp -r "$pack" "$work/svg_packs/$name"
  rm -rf "$work/svg_packs/$name/raster"
done
tour svg "$work/svg_packs"
grep -q "rasterised from SVG" "$work/svg.log" || fail "without rasters nothing was rasterised from SVG"
for shot in lobby start level pause; do
  python3 - "$work/baked/$shot.png" "$work/svg/$shot.png" "$(dirname "$0")/lib" <<'PY' || fail "the $shot frame differs from the one drawn from SVGs"
import sys
sys.dont_write_bytecode = True  # nothing written beside the scripts
sys.path.insert(0, sys.argv[3])
from png_rows import rows
sys.exit(0 if rows(sys.argv[1]) == rows(sys.argv[2]) else 1)
PY
done
echo "sprite rasters: ok"

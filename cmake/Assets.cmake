# Asset packs: every folder of assets/ is one pack. The build lays each pack out under
# ${LINKFALL_PACK_DIR}/<pack>/ (what a development run mounts), adds generated content
# (synthesised sounds, sprites rasterised ahead of time, the font from Debian) and zips each pack into <pack>.zip for an
# install. PhysFS mounts either form.
set(LINKFALL_PACK_DIR ${CMAKE_BINARY_DIR}/packs CACHE INTERNAL "")
set(LINKFALL_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(LINKFALL_FONT_BOLD_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

add_custom_target(linkfall_assets ALL
  COMMAND ${CMAKE_COMMAND}
    -DSRC=${CMAKE_SOURCE_DIR}/assets
    -DDST=${LINKFALL_PACK_DIR}
    -DFONT=${LINKFALL_FONT_FILE}
    -DFONT_BOLD=${LINKFALL_FONT_BOLD_FILE}
    -DSYNTH=$<TARGET_FILE:linkfall_synth>
    -DSPRITEBAKE=$<TARGET_FILE:linkfall_spritebake>
    -DSPRITE_SIZES=${CMAKE_SOURCE_DIR}/assets/sprite_sizes.json
    -P ${CMAKE_SOURCE_DIR}/cmake/BuildPacks.cmake
  COMMENT "Building asset packs"
  VERBATIM)

# Asset packs: every folder of assets/ is one pack. The build lays each pack out under
# ${LINKFALL_PACK_DIR}/<pack>/ (what a development run mounts), adds generated content
# (synthesised sounds, sprites rasterised ahead of time, Debian's fonts cut down to the
# characters the game writes) and zips each pack into <pack>.zip for an install. PhysFS
# mounts either form.
set(LINKFALL_PACK_DIR ${CMAKE_BINARY_DIR}/packs CACHE INTERNAL "")
set(LINKFALL_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(LINKFALL_FONT_BOLD_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# The fonts are cut down to the characters the game writes (tools/fonts/subset_font.py, on
# fontTools). Debian's fontTools belongs to the system's python3; a python3 earlier on the
# PATH (pyenv, a virtualenv) may lack it.
if(NOT LINKFALL_FONT_PYTHON)
  foreach(candidate /usr/bin/python3 python3)
    execute_process(COMMAND ${candidate} -c "import fontTools.subset" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(rc EQUAL 0)
      set(LINKFALL_FONT_PYTHON ${candidate} CACHE FILEPATH "python3 with fontTools, for the font subsets")
      break()
    endif()
  endforeach()
  if(NOT LINKFALL_FONT_PYTHON)
    message(FATAL_ERROR "no python3 with fontTools for the font subsets (scripts/setup installs python3-fonttools)")
  endif()
endif()

add_custom_target(linkfall_assets ALL
  COMMAND ${CMAKE_COMMAND}
    -DSRC=${CMAKE_SOURCE_DIR}/assets
    -DDST=${LINKFALL_PACK_DIR}
    -DFONT=${LINKFALL_FONT_FILE}
    -DFONT_BOLD=${LINKFALL_FONT_BOLD_FILE}
    -DFONT_PYTHON=${LINKFALL_FONT_PYTHON}
    -DFONT_SUBSET=${CMAKE_SOURCE_DIR}/tools/fonts/subset_font.py
    -DFONT_STAMPS=${CMAKE_BINARY_DIR}/font_subsets
    -DSYNTH=$<TARGET_FILE:linkfall_synth>
    -DSPRITEBAKE=$<TARGET_FILE:linkfall_spritebake>
    -DSPRITE_SIZES=${CMAKE_SOURCE_DIR}/assets/sprite_sizes.json
    -P ${CMAKE_SOURCE_DIR}/cmake/BuildPacks.cmake
  COMMENT "Building asset packs"
  VERBATIM)

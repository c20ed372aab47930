# Script mode: lays out and zips the asset packs. Inputs: SRC, DST, FONT, FONT_BOLD, FONT_PYTHON,
# FONT_SUBSET, FONT_STAMPS, SYNTH, SPRITEBAKE, SPRITE_SIZES.
file(MAKE_DIRECTORY ${DST})
file(GLOB packs LIST_DIRECTORIES true RELATIVE ${SRC} ${SRC}/*)
foreach(pack IN LISTS packs)
  if(IS_DIRECTORY ${SRC}/${pack})
    file(COPY ${SRC}/${pack} DESTINATION ${DST})
  endif()
endforeach()

# The fonts hold only the characters the game can write (see tools/fonts/subset_font.py).
file(MAKE_DIRECTORY ${DST}/fonts)
foreach(font IN ITEMS ${FONT} ${FONT_BOLD})
  get_filename_component(name ${font} NAME)
  execute_process(COMMAND ${FONT_PYTHON} ${FONT_SUBSET} --font ${font} --assets ${SRC} --out ${DST}/fonts/${name}
                          --stamp ${FONT_STAMPS}/${name}.stamp
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "font subset of ${name} failed (${rc})")
  endif()
endforeach()

# Sounds are synthesised from the recipes in assets/ by our own tool (no downloads).
if(EXISTS ${SYNTH})
  execute_process(COMMAND ${SYNTH} --out ${DST} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sound synthesis failed (${rc})")
  endif()
endif()

# The sprite sizes the game usually draws, rasterised now instead of at every start.
if(EXISTS ${SPRITEBAKE} AND EXISTS ${SPRITE_SIZES})
  execute_process(COMMAND ${SPRITEBAKE} --packs ${DST} --sizes ${SPRITE_SIZES} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sprite rasterising failed (${rc})")
  endif()
endif()

file(GLOB built LIST_DIRECTORIES true RELATIVE ${DST} ${DST}/*)
foreach(pack IN LISTS built)
  if(IS_DIRECTORY ${DST}/${pack})
    file(GLOB_RECURSE files RELATIVE ${DST}/${pack} ${DST}/${pack}/*)
    if(NOT files)
      continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${DST}/${pack}.zip --format=zip -- ${files}
                    WORKING_DIRECTORY ${DST}/${pack})
  endif()
endforeach()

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

# Zipped with Info-ZIP's zip; the PNG rasters and the Ogg streams are stored as they are:
# they are compressed already, and deflating them again only makes every start inflate
# them twice.
find_program(ZIP zip REQUIRED)
file(GLOB built LIST_DIRECTORIES true RELATIVE ${DST} ${DST}/*)
foreach(pack IN LISTS built)
  if(IS_DIRECTORY ${DST}/${pack})
    file(GLOB_RECURSE files RELATIVE ${DST}/${pack} ${DST}/${pack}/*)
    if(NOT files)
      continue()
    endif()
    set(stored ${files})
    list(FILTER stored INCLUDE REGEX "\\.(png|ogg)$")
    list(FILTER files EXCLUDE REGEX "\\.(png|ogg)$")
    file(REMOVE ${DST}/${pack}.zip)
    # Two runs: zip's -9 would also deflate what its suffix list (-n) keeps stored.
    foreach(run IN ITEMS "-9;files" "-0;stored")
      list(GET run 0 level)
      list(GET run 1 list)
      if(${list})
        execute_process(COMMAND ${ZIP} -q -X ${level} ${DST}/${pack}.zip ${${list}}
                        WORKING_DIRECTORY ${DST}/${pack} RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
          message(FATAL_ERROR "zipping pack ${pack} failed (${rc})")
        endif()
      endif()
    endforeach()
  endif()
endforeach()

# The browser build's page: linkfall.html (from web/shell.html), linkfall.js, linkfall.wasm
# and the asset packs, all in the build folder's "site" folder, which any static web
# server can serve. The packs are the zips a native build made (LINKFALL_WEB_PACKS).
if(NOT LINKFALL_WEB_PACKS)
  message(FATAL_ERROR "LINKFALL_WEB_PACKS is not set (scripts/web sets it)")
endif()
set(LINKFALL_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${LINKFALL_SITE_DIR})

add_executable(linkfall ${CMAKE_SOURCE_DIR}/app/main_web.cpp)
target_include_directories(linkfall PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(linkfall PRIVATE linkfall_game)
set_target_properties(linkfall PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${LINKFALL_SITE_DIR})
set(web_link
  # Binaryen's and the JavaScript optimiser's full work at link time (the C++ itself is
  # compiled at -O1, see scripts/web).
  -O2
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  -sMINIFY_HTML=0          # Debian does not package the HTML minifier
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_linkfall_command,_linkfall_frame_stats,_linkfall_page_hidden
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,addRunDependency,removeRunDependency
  -sEXIT_RUNTIME=0
  # SDL's browser audio calls these from its inline JavaScript (named in a file: a "$" on
  # the command line would reach the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.json)
file(WRITE ${CMAKE_BINARY_DIR}/web_library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(linkfall PRIVATE ${web_link})
set_property(TARGET linkfall APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js)

# The packs beside the page, and the list the page downloads.
file(GLOB pack_zips ${LINKFALL_WEB_PACKS}/*.zip)
set(pack_names "")
foreach(zip IN LISTS pack_zips)
  get_filename_component(name ${zip} NAME)
  list(APPEND pack_names "\"${name}\"")
endforeach()
list(JOIN pack_names "," pack_list)
file(MAKE_DIRECTORY ${LINKFALL_SITE_DIR}/packs)
add_custom_target(linkfall_web_packs ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${pack_zips} ${LINKFALL_SITE_DIR}/packs/
  COMMENT "Copying the asset packs beside the page"
  VERBATIM)
file(WRITE ${LINKFALL_SITE_DIR}/packs/index.json "[${pack_list}]\n")

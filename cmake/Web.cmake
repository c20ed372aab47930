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
  --js-library ${CMAKE_SOURCE_DIR}/web/pixel_ratio.js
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
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/pixel_ratio.js)

# The packs beside the page.
file(GLOB pack_zips ${LINKFALL_WEB_PACKS}/*.zip)
file(MAKE_DIRECTORY ${LINKFALL_SITE_DIR}/packs)
add_custom_target(linkfall_web_packs ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${pack_zips} ${LINKFALL_SITE_DIR}/packs/
  COMMENT "Copying the asset packs beside the page"
  VERBATIM)

# What makes the page an installable app: the manifest, the icons (drawn from the game's
# sprites by the native appicon tool, LINKFALL_WEB_APPICON), the privacy and terms pages.
if(NOT LINKFALL_WEB_APPICON)
  message(FATAL_ERROR "LINKFALL_WEB_APPICON is not set (scripts/web sets it)")
endif()
set(web_static ${CMAKE_SOURCE_DIR}/web/linkfall.webmanifest ${CMAKE_SOURCE_DIR}/web/privacy.html
  ${CMAKE_SOURCE_DIR}/web/terms.html ${CMAKE_SOURCE_DIR}/web/pages.css)
set(web_icons)
foreach(icon "icon-192.png:192" "icon-512.png:512" "apple-touch-icon.png:180")
  string(REPLACE ":" ";" parts ${icon})
  list(GET parts 0 icon_name)
  list(GET parts 1 icon_size)
  add_custom_command(OUTPUT ${LINKFALL_SITE_DIR}/${icon_name}
    COMMAND ${LINKFALL_WEB_APPICON} --packs ${LINKFALL_WEB_PACKS} --out ${LINKFALL_SITE_DIR}/${icon_name}
      --size ${icon_size}
    DEPENDS ${LINKFALL_WEB_APPICON} ${pack_zips}
    COMMENT "Drawing ${icon_name}"
    VERBATIM)
  list(APPEND web_icons ${LINKFALL_SITE_DIR}/${icon_name})
endforeach()

# Last, the site's index (every file with its size, and the build's version) and the
# service worker that caches them (web/site_index.py).
add_custom_target(linkfall_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_static} ${LINKFALL_SITE_DIR}/
  COMMAND python3 ${CMAKE_SOURCE_DIR}/web/site_index.py ${LINKFALL_SITE_DIR}
  DEPENDS ${web_icons} ${web_static} ${CMAKE_SOURCE_DIR}/web/site_index.py ${CMAKE_SOURCE_DIR}/web/sw.js
  COMMENT "Writing the site index and the service worker"
  VERBATIM)
add_dependencies(linkfall_site linkfall linkfall_web_packs)

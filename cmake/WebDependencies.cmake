# The browser build's libraries: built for WebAssembly by scripts/web_deps into one prefix
# (LINKFALL_WEB_PREFIX) and linked as plain archives, since Emscripten's own ports would
# download them.
if(NOT LINKFALL_WEB_PREFIX)
  message(FATAL_ERROR "LINKFALL_WEB_PREFIX is not set (scripts/web sets it)")
endif()
set(P ${LINKFALL_WEB_PREFIX})

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${P}/include)

add_library(linkfall::sdl INTERFACE IMPORTED)
target_include_directories(linkfall::sdl INTERFACE ${P}/include/SDL2 ${P}/include)
# Dependants after what they use: the linker reads the archives once, in this order.
target_link_libraries(linkfall::sdl INTERFACE
  ${P}/lib/libSDL2_mixer.a ${P}/lib/libSDL2_ttf.a ${P}/lib/libSDL2_image.a ${P}/lib/libSDL2.a
  ${P}/lib/libvorbisfile.a ${P}/lib/libvorbis.a ${P}/lib/libogg.a
  ${P}/lib/libfreetype.a ${P}/lib/libpng16.a ${P}/lib/libz.a)

# libpng's archive is in the list above (SDL_image needs it too).
add_library(linkfall::png INTERFACE IMPORTED)
target_include_directories(linkfall::png INTERFACE ${P}/include)

# The inflater of archive packs' entries: zlib here (the native build's is libdeflate).
add_library(linkfall::inflate INTERFACE IMPORTED)
target_include_directories(linkfall::inflate INTERFACE ${P}/include)
target_link_libraries(linkfall::inflate INTERFACE ${P}/lib/libz.a)

add_library(linkfall::physfs INTERFACE IMPORTED)
target_include_directories(linkfall::physfs INTERFACE ${P}/include)
target_link_libraries(linkfall::physfs INTERFACE ${P}/lib/libphysfs.a)

# Headers the browser's C++ library is missing (web/include).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)

# The game catches its own exceptions (automation errors, bad files): keep catching on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Routines hand control straight to the next coroutine (symmetric transfer), which the
# compiler turns into tail calls: every current browser runs them.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# Third-party libraries, all from Debian packages installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(CURL REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf)
add_library(linkfall::sdl INTERFACE IMPORTED)
target_link_libraries(linkfall::sdl INTERFACE PkgConfig::SDL2)
# SDL_image is not linked into the game either: the engine loads it for the first sprite
# rasterised from its SVG (engine/eng/platform/internal/image_library.hpp) and decodes
# PNGs with libpng. The build's tools and the tests that read or write image files link it.
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
add_library(linkfall::sdl_image INTERFACE IMPORTED)
target_link_libraries(linkfall::sdl_image INTERFACE PkgConfig::SDL2_IMAGE)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
add_library(linkfall::png INTERFACE IMPORTED)
target_link_libraries(linkfall::png INTERFACE PkgConfig::PNG)
# SDL_mixer is not linked into the game: the engine loads it when it opens a sound device
# (engine/eng/platform/internal/mixer_library.hpp). Its headers are needed all the same,
# and tests that look at the mixer's output link it.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
add_library(linkfall::sdl_mixer INTERFACE IMPORTED)
target_link_libraries(linkfall::sdl_mixer INTERFACE PkgConfig::SDL2_MIXER)

# libvorbis: the sound synthesiser encodes the music loops as Ogg Vorbis (its tests decode
# them again with vorbisfile).
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)
add_library(linkfall::vorbisenc INTERFACE IMPORTED)
target_link_libraries(linkfall::vorbisenc INTERFACE PkgConfig::VORBISENC)

# The inflater of archive packs' entries: libdeflate (the browser build's is zlib).
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
add_library(linkfall::inflate INTERFACE IMPORTED)
target_link_libraries(linkfall::inflate INTERFACE PkgConfig::LIBDEFLATE)

pkg_check_modules(PHYSFS REQUIRED IMPORTED_TARGET physfs)
add_library(linkfall::physfs INTERFACE IMPORTED)
target_link_libraries(linkfall::physfs INTERFACE PkgConfig::PHYSFS)

# cpp-httplib: the development server tool and the tests' loopback server (Debian ships it
# as a compiled library; its pkg-config flags carry the feature defines the header needs).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(linkfall::httplib INTERFACE IMPORTED)
target_link_libraries(linkfall::httplib INTERFACE PkgConfig::HTTPLIB Threads::Threads)

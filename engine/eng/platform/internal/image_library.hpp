// SDL_image, loaded the first time a sprite has to be rasterised from its SVG (a size the
// build made no raster for) instead of with the program: the library pulls in a codec
// library per format (JPEG, TIFF, WebP and theirs) that a run drawing only the build's
// PNG rasters, which libpng decodes (png_memory.hpp), has no use for. One table of the
// functions the sprite cache calls, with SDL_image's own signatures.
// Not supported: SDL_image before 2.6 (no sized SVG loading), its other loaders.
#pragma once
#include <SDL_image.h>

namespace eng::detail {

struct ImageLibrary {
  SDL_Surface* (*LoadSizedSVG_RW)(SDL_RWops* src, int width, int height);
};

// The table, loading the library on the first call; null (the reason logged as a
// warning) when it or one of its functions cannot be found. Stays loaded once loaded.
const ImageLibrary* imageLibrary();

}  // namespace eng::detail

#include "eng/platform/internal/image_library.hpp"

#include "eng/platform/shared_library.hpp"

namespace eng::detail {
namespace {

#ifdef __EMSCRIPTEN__
// A browser has no loader: the browser build links SDL_image into the program, and the
// table points at its functions.
bool load(ImageLibrary& m) {
  m = ImageLibrary{&IMG_LoadSizedSVG_RW};
  return true;
}
#else
// Debian's run-time name of SDL_image 2 (the one the headers belong to).
constexpr const char* kLibraryName = "libSDL2_image-2.0.so.0";

bool load(ImageLibrary& m) {
  void* lib = openSharedLibrary(kLibraryName);
  const auto find = [lib](const char* name, auto& slot) { return findFunction(lib, name, kLibraryName, slot); };
  return lib && find("IMG_LoadSizedSVG_RW", m.LoadSizedSVG_RW);
}
#endif

}  // namespace

const ImageLibrary* imageLibrary() {
  static ImageLibrary table;
  static const bool loaded = load(table);
  return loaded ? &table : nullptr;
}

}  // namespace eng::detail

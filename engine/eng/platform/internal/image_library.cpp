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

template <class F>
bool find(void* lib, const char* name, F& slot) {
  slot = reinterpret_cast<F>(findSymbol(lib, name, kLibraryName));
  return slot != nullptr;
}

bool load(ImageLibrary& m) {
  void* lib = openSharedLibrary(kLibraryName);
  return lib && find(lib, "IMG_LoadSizedSVG_RW", m.LoadSizedSVG_RW);
}
#endif

}  // namespace

const ImageLibrary* imageLibrary() {
  static ImageLibrary table;
  static const bool loaded = load(table);
  return loaded ? &table : nullptr;
}

}  // namespace eng::detail

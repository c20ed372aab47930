#include "game/version.hpp"

// Set for this file alone by the build, so a new version recompiles one file.
#ifndef LINKFALL_VERSION
#error "the build defines LINKFALL_VERSION (CMakeLists.txt)"
#endif

namespace game {
const char* const kVersion = LINKFALL_VERSION;
}  // namespace game

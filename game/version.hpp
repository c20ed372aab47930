// The game's name and version as shown in the window title, --help and --version. The
// version is the one of CMake's project() (the package's version too).
#pragma once
namespace game {
inline constexpr const char* kGameName = "Linkfall";
extern const char* const kVersion;  // "0.1.0"
}  // namespace game

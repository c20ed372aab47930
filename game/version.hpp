// The game's name and version as shown in the window title and --help.
#pragma once
namespace game {
inline constexpr const char* kGameName = "Linkfall";
inline constexpr const char* kVersion = "0.1.0";
}  // namespace game

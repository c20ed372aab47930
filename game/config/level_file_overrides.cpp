#include "game/config/level_file_overrides.hpp"

#include "eng/core/log.hpp"
#include "eng/platform/files.hpp"

namespace {
std::map<int, std::string>& Overrides() {
  static std::map<int, std::string> paths;
  return paths;
}
}  // namespace

void SetLevelFileOverrides(std::map<int, std::string> paths) { Overrides() = std::move(paths); }

const std::string* LevelFileOverridePath(int mapId) {
  auto it = Overrides().find(mapId);
  return it == Overrides().end() ? nullptr : &it->second;
}

std::optional<std::string> ReadLevelFileOverride(int mapId) {
  const std::string* path = LevelFileOverridePath(mapId);
  if (!path) return std::nullopt;
  std::optional<std::string> text = eng::files::read(*path);
  if (!text) eng::log::error("level file " + *path + " (--level-file " + std::to_string(mapId) + "): cannot be read");
  return text ? std::move(text) : std::string();
}

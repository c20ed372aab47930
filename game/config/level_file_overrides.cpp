/*
 * Keeps one process-wide map from map number to file path and reads a listed file on request. Each
 * call to SetLevelFileOverrides replaces the whole map, so a pointer from LevelFileOverridePath
 * must not be kept across it.
 */
#include "game/config/level_file_overrides.hpp"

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

std::optional<std::string> ReadLevelFileOverride(int mapId, std::string* problem) {
  const std::string* path = LevelFileOverridePath(mapId);
  if (!path) return std::nullopt;
  eng::files::FileRead file = eng::files::readRegularFile(*path);
  if (file.ok()) return std::move(file.bytes);
  // A missing file gets fixed wording; other failures pass on the reader's own reason.
  const std::string why = file.status == eng::files::FileRead::Status::Missing ? "no such file" : file.problem;
  if (problem) *problem = "cannot be read (" + why + ")";
  return std::string();
}

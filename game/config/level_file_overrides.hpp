// --level-file N=PATH: map numbers whose level file is read from a file on disk instead
// of the "configs" pack, so that a script can play a level written for the test.
//
//   SetLevelFileOverrides({{12, "/tmp/Level12.json"}});     // main(), before Boot
//   if (auto text = ReadLevelFileOverride(12)) { ... }       // the level file loader
//
// ReadLevelFileOverride answers nullopt for a map without an override; a listed file that
// is missing or not a regular file gives an empty text and `problem` says why (the loader
// refuses the level with that reason) rather than silently falling back to the pack.
// Not supported: overriding the configuration tables.
#pragma once
#include <map>
#include <optional>
#include <string>

void SetLevelFileOverrides(std::map<int, std::string> paths);
const std::string* LevelFileOverridePath(int mapId);  // null when the pack's file is used
std::optional<std::string> ReadLevelFileOverride(int mapId, std::string* problem = nullptr);

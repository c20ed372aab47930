// Small configuration tables for tests: every table empty unless a test gives its text.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "game/config/config_manager.hpp"

inline ConfigManager::TextSource TablesFrom(std::map<std::string, std::string> assets) {
  return [assets = std::move(assets)](const std::string& name) -> std::optional<std::string> {
    static const char* kAll[] = {"UIConfig", "Language", "Audio", "Item", "Constant", "SpecialTiles",
                                 "Drop", "Shop", "Leaderboard", "LevelChest", "ChestEffect"};
    if (auto it = assets.find(name); it != assets.end()) return it->second;
    for (const char* known : kAll)
      if (name == known) return std::string("[]");
    return std::nullopt;
  };
}

// Loads the tables into the shared ConfigManager; fails the calling test when refused.
inline bool LoadTables(std::map<std::string, std::string> assets) {
  return ConfigManager::instance().LoadConfig(TablesFrom(std::move(assets)));
}

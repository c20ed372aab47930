/*
 * Loads a level by number, from an override file when one is listed and otherwise from the
 * configuration pack, and logs the error when no config results.
 */
#include "eng/core/log.hpp"
#include "game/config/constant.hpp"
#include "game/config/level_file_overrides.hpp"
#include "game/config/tile_map_config.hpp"
#include "game/core/asset_manager.hpp"

LevelFile LoadMapConfig(int mapId) {
  const std::string asset = MapAssetName(mapId);
  const std::string fileName = asset + ".json";
  LevelFile file;
  std::string unreadable;
  // The optional holds a value even when the file could not be read, so this branch returns in
  // both cases and the pack is not tried. It also guarantees that LevelFileOverridePath below is
  // not null.
  if (std::optional<std::string> local = ReadLevelFileOverride(mapId, &unreadable)) {
    const std::string& path = *LevelFileOverridePath(mapId);
    if (unreadable.empty()) file = ParseTileMapConfig(*local, path);
    else file.error = "level file " + path + " (--level-file " + std::to_string(mapId) + "): " + unreadable;
    if (!file.config) eng::log::error(file.error);
    return file;
  }
  std::optional<std::string> text = AssetManager::instance().LoadText(Constant::BUNDLE_CONFIG, asset);
  if (!text) file.error = "level file " + fileName + " (pack \"" + Constant::BUNDLE_CONFIG + "\"): not found";
  else file = ParseTileMapConfig(*text, fileName);
  if (!file.config) eng::log::error(file.error);
  return file;
}

bool MapFileExists(int mapId) {
  // A listed override counts as existing without touching the disk; LoadMapConfig reports an
  // unreadable one.
  if (LevelFileOverridePath(mapId)) return true;
  AssetControl* control = AssetManager::instance().assetControl.get();
  return control && control->store().has(Constant::BUNDLE_CONFIG, MapAssetName(mapId), eng::AssetKind::Text);
}

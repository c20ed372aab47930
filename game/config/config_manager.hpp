// ConfigManager: the eleven configuration tables, read once at start-up from the pack
// "configs" and shared read-only for the life of the process.
//
//   const TItem* gold = ConfigManager::instance().Item.find(Constant::ITEM_GOLD);
//   int levels = ConfigManager::instance().ConstantValue(Constant::LEVEL_COUNT);
//
// Each asset is a JSON array of row objects keyed by "ID" (a string in string-keyed
// tables, an integer otherwise). Rows keep file order; a repeated ID overwrites the
// earlier row in its place, so the last one wins. Unknown keys are ignored.
// Loading is all or nothing: a missing asset, text that is not JSON, or a row of the
// wrong shape leaves every table empty, and LoadError() names the asset and the fault.
// Start-up treats that as fatal. Not supported: reloading while readers hold rows.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/config/table_rows.hpp"
#include "game/core/ordered_dict.hpp"
#include "game/core/singleton.hpp"

class ConfigManager : public SingleTon<ConfigManager> {
 public:
  // Returns the text of a table asset by name, or nullopt when it does not exist.
  using TextSource = std::function<std::optional<std::string>(const std::string& assetName)>;

  OrderedDict<std::string, TUIConfig> UIConifg;  // asset "UIConfig"
  OrderedDict<int, TLanguage> Language;
  OrderedDict<int, TAudio> Audio;
  OrderedDict<std::string, TItem> Item;
  OrderedDict<std::string, TConstant> Constants;  // asset "Constant"
  OrderedDict<int, TSpecialTile> SpecialTiles;
  OrderedDict<int, TDrop> Drop;
  OrderedDict<int, TShop> Shop;
  OrderedDict<int, TLeaderboard> Leaderboard;
  OrderedDict<int, TLevelChest> LevelChest;
  OrderedDict<int, TChestEffect> ChestEffect;

  // Loads every table from the "configs" pack through AssetManager.
  void Init() override;
  bool LoadConfig();
  // Loads every table, in the fixed order, from `source`. False on the first fault.
  bool LoadConfig(const TextSource& source);

  bool Loaded() const { return loaded_; }
  const std::string& LoadError() const { return error_; }

  // Value of a "Constant" row that the game requires; throws std::out_of_range naming
  // the key when the shipped table lacks it.
  int ConstantValue(const std::string& key) const;

 private:
  void ClearTables();
  bool loaded_ = false;
  std::string error_;
};

/*
 * Writes level files as JSON and prepares the shared managers for each level test. SetUp clears
 * both event buses, loads the tables, opens the save data in the test's directory and then
 * initialises the item, shop and level managers. TearDown undoes the global settings before the
 * scene goes down. Listen belongs after SetUp, which would otherwise wipe its listeners.
 */
#include "level_fixture.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "game/board/board_links.hpp"
#include "game/config/config_manager.hpp"
#include "game/config/level_file_overrides.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/shop_manager.hpp"
#include "game/services/analytics.hpp"
#include "game/ui/ui_manager.hpp"

namespace level_test {

namespace {
std::string ReadSource(const std::string& rel) { return TempDir::Read(std::string(LINKFALL_SOURCE_DIR) + "/" + rel); }

ConfigManager::TextSource SourceTables() {
  return [](const std::string& name) -> std::optional<std::string> {
    std::string text = ReadSource("assets/configs/" + name + ".json");
    // An empty text counts as an absent table, so the loader gets nullopt instead of text that
    // cannot be parsed.
    if (text.empty()) return std::nullopt;
    return text;
  };
}
}  // namespace

std::string LevelText(const LevelSetup& setup) {
  nlohmann::json j;
  for (int r = 0; r < 9; ++r) {
    j["tileMap"].push_back(std::vector<std::string>(7, "1"));
    j["sptiles"].push_back(std::vector<int>(7, 0));
  }
  // Created as arrays up front, so that no colours or no goals gives [] in the file rather than a
  // missing key.
  j["tileSet"] = nlohmann::json::array();
  for (int c = 0; c < setup.colours; ++c) j["tileSet"].push_back({{"tileType", c}, {"rate", 1}});
  j["goal"] = nlohmann::json::array();
  for (const auto& g : setup.goals) j["goal"].push_back({{"category", g[0]}, {"tileType", g[1]}, {"count", g[2]}});
  j["limit"] = {{"type", 0}, {"condition", setup.moves}};
  j["star"] = setup.stars;
  return j.dump();
}

int EventLog::Count(const std::string& name) const {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

void LevelTest::SetUp() {
  SceneTest::SetUp();
  // The buses outlive the scene: a manager another test destroyed may still be listening.
  GameEvents().Remove();
  UIManager::instance().UIevents.Remove();
  ASSERT_TRUE(ConfigManager::instance().LoadConfig(SourceTables())) << ConfigManager::instance().LoadError();
  DataManager::instance().Open(dir.str() + "/save/");
  ItemManager::instance().Init();
  ShopManager::instance().Init();
  GameController::instance().Init();
}

void LevelTest::TearDown() {
  // TearDown also runs when the ASSERT in SetUp ended it early, so the controller may not exist
  // yet.
  if (GameController::HasInstance()) GameController::instance().Remove();
  UIManager::instance().UIevents.Remove();
  GameEvents().Remove();
  // These settings are global, and the override paths point into this test's own directory; left
  // in place they would reach the next test.
  SetLevelFileOverrides({});
  ResetBoardLinks();
  SetAnalytics(nullptr);
  SceneTest::TearDown();
}

void LevelTest::WriteLevel(int map, const LevelSetup& setup) {
  const std::string path = dir.file("Level" + std::to_string(map) + ".json");
  TempDir::Write(path, LevelText(setup));
  overrides.emplace_back(map, path);
  // Passes every map written so far, not just the new one: after maps 1 and 2 the set holds both.
  // Writing a map twice leaves one entry, as its path is the same and the file is overwritten.
  std::map<int, std::string> all(overrides.begin(), overrides.end());
  SetLevelFileOverrides(all);
}

void LevelTest::SetGold(int gold) {
  ItemInfo& items = DataManager::instance().itemInfo;
  items.FixItem("0", gold);
}

int LevelTest::Gold() const { return DataManager::instance().itemInfo.GetItemNum("0"); }

void LevelTest::Listen() {
  UIEvent& ui = UIManager::instance().UIevents;
  auto note = [this](int id, const char* name) {
    // The closures capture this and fill `log`, so they must not outlive the fixture; TearDown
    // empties both buses first.
    UIManager::instance().UIevents.AddEvent(
        id, EventListener::Closure<>(this, static_cast<std::uintptr_t>(id), [this, name] { log.names.push_back(name); }));
  };
  note(UIEventID::ShowWinPanel, "ShowWinPanel");
  note(UIEventID::ShowLosePanel, "ShowLosePanel");
  note(UIEventID::ShowLastChance, "ShowLastChance");
  note(UIEventID::RefreshItemCount, "RefreshItemCount");
  note(UIEventID::HideItemMask, "HideItemMask");
  // Limit texts go to their own list, so their order relative to the named events is not kept.
  ui.AddEvent(UIEventID::RefreshLimit,
              EventListener::Closure<std::string>(this, 1000, [this](const std::string& s) { log.limits.push_back(s); }));
  GameEvents().AddEvent(ManagerEventID::TM_ClearTileMap,
                        EventListener::Closure<>(this, 2000, [this] { log.names.push_back("TM_ClearTileMap"); }));
  GameEvents().AddEvent(ManagerEventID::TM_RefreshAllTile,
                        EventListener::Closure<bool>(this, 2001, [this](bool) { log.names.push_back("TM_RefreshAllTile"); }));
  // The flag becomes part of the name, so a test can count locking and unlocking apart: false logs
  // "TilesNotTappable".
  GameEvents().AddEvent(ManagerEventID::TM_EnableTileButton, EventListener::Closure<bool>(this, 2002, [this](bool on) {
                          log.names.push_back(on ? "TilesTappable" : "TilesNotTappable");
                        }));
}

}  // namespace level_test

/*
 * Opens the lobby's two chests and hands over what they hold. Taps arrive through the OnOpenChest
 * hooks that Init installs; until then a tap does nothing. Each opening checks its condition first
 * and leaves with a toast when it fails, then moves the stored counter and grants the drop inside
 * one SaveTogether scope. OpenBoxByDropID is the step both share.
 */
#include "game/lobby/chest_manager.hpp"

#include <any>

#include "game/config/config_manager.hpp"
#include "game/config/constant.hpp"
#include "game/config/language_manager.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/drop_manager.hpp"
#include "game/services/analytics.hpp"
#include "game/ui/ui_manager.hpp"

namespace {
void Raise(int id) { UIManager::instance().UIevents.NotifyEvent(id); }
PlayerInfo& Player() { return DataManager::instance().playerInfo; }
void ToastText(int id) { UIManager::Toast(LanguageManager::instance().GetText(id)); }
}  // namespace

void ChestManager::Init() {
  mLevelChest.OnOpenChest = [] { ChestManager::instance().OnOpenLevelChest(); };
  mStarChest.OnOpenChest = [] { ChestManager::instance().OnOpenStarChest(); };
}

const TLevelChest* ChestManager::LoadLevelChestConfig() const {
  return ConfigManager::instance().LevelChest.find(GetLevelChestIdx());
}

int ChestManager::GetLevelChestIdx() const { return Player().LevelChestIdx(); }

void ChestManager::AddLevelChestIdx() {
  Player().LevelChestIdx(Player().LevelChestIdx() + 1);
  Raise(UIEventID::PLAYER_LEVELCHEST_CHANGE);
}

int ChestManager::GetStarChestCount() const { return Player().StarChestCount(); }

void ChestManager::AddStarChestCount() {
  Player().StarChestCount(Player().StarChestCount() + 1);
  Raise(UIEventID::PLAYER_STARCHEST_CHANGE);
}

// Has no floor of its own: called at 0 it would store -1, so the caller checks the count first, as
// OnOpenStarChest does.
void ChestManager::SubStarChestCount() {
  Player().StarChestCount(Player().StarChestCount() - 1);
  Raise(UIEventID::PLAYER_STARCHEST_CHANGE);
}

void ChestManager::OnOpenStarChest() {
  if (GetStarChestCount() <= 0) {
    ToastText(20033);
    return;
  }
  {
    DataManager::SaveTogether together = DataManager::instance().Together();  // the chest spent with its reward
    SubStarChestCount();
    OpenBoxByDropID(Constant::ID_STARCHEST_CHESTID, Constant::ID_STARCHEST_DROPID, "StarBox");
  }
  AnalyticsGuideStep(10);
}

void ChestManager::OnOpenLevelChest() {
  const TLevelChest* row = LoadLevelChestConfig();
  // The null test must stay first, since row is read right after it. Reaching the level is enough:
  // a row with Level 10 opens at 10 and toasts at 9.
  if (!row || DataManager::instance().levelInfo.Level() < row->Level) {
    ToastText(20034);
    return;
  }
  {
    DataManager::SaveTogether together = DataManager::instance().Together();  // the row moved on with its reward
    // Read from the row found under the old index. With index 3 stored, row 3's drop is given and
    // the index becomes 4.
    const int dropId = row->DropID;
    AddLevelChestIdx();
    OpenBoxByDropID(Constant::ID_LEVELCHEST_CHESTID, dropId, "LevelBox");
  }
  AnalyticsGuideStep(1);
}

void ChestManager::OpenBoxByDropID(int chestId, int dropId, const std::string& placeMent) {
  ChestAttr attr;
  attr.items = DropManager::instance().LoadDropByID(dropId);
  // Without a row for chestId the effect keeps its default value and the window still opens.
  if (const TChestEffect* effect = ConfigManager::instance().ChestEffect.find(chestId)) attr.effect = *effect;
  attr.adPlaceMent = placeMent;
  // Granted with the counter the caller has just moved, before the window shows them.
  ItemManager::instance().GrantItems(GrantSource::Player, attr.items, placeMent);
  // attr is moved away here, so the grant has to read its items before this line.
  UIManager::instance().LoadUI("chestaward", Dat_UI_Param(std::any(std::move(attr))));
}

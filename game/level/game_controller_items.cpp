// The armed in-level booster: arming, consuming and cancelling.
#include "eng/core/log.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/item_manager.hpp"
#include "game/ui/ui_manager.hpp"

namespace {
std::string SkillText(ItemSkill s) { return std::to_string(static_cast<int>(s)); }
}  // namespace

// Arms a booster without spending it. The stock is taken later by ItemUsed, except for the skill
// that refreshes all tiles, which needs no target and is consumed inside this call. An empty id or
// one without a config row changes nothing.
void GameController::TryUseItem(std::string itemID) {
  if (itemID.empty()) return;
  const TItem* row = ItemManager::instance().GetItemConfig(itemID);
  if (!row) return;
  // A second request for the armed id is a toggle and disarms it. A different id falls through and
  // replaces the armed pair.
  if (itemID == TryUseThisItem) {
    eng::log::info("取消使用 " + SkillText(TryUseItemSkill));
    ClearItemUseInfo();
    return;
  }
  events.NotifyEvent(ManagerEventID::GC_PlayerInputState, false);
  AnalyticsTrackItemUse(itemID, GameItemOpType::Sub, GameItemOpState::Level);
  TryUseThisItem = itemID;
  TryUseItemSkill = static_cast<ItemSkill>(row->BuffId);
  eng::log::info("尝试使用 " + SkillText(TryUseItemSkill));
  if (TryUseItemSkill == ItemSkill::RefreshAllTileSubType) {
    events.NotifyEvent(ManagerEventID::TM_RefreshAllTile, true);
    ItemUsed();
    return;
  }
  events.NotifyEvent(ManagerEventID::TM_EnableTileButton, true);
}

void GameController::ItemUsed() {
  // With nothing armed the deduction is skipped, but the refresh and the reset still run.
  // ClearItemUseInfo must stay last, because it empties the id that the deduction and the package
  // record read.
  if (!TryUseThisItem.empty()) {
    eng::log::info("扣除道具");
    ItemManager::instance().DelItem(TryUseThisItem, 1, "Level");
    PackageData record;
    AddPackageNumById(TryUseThisItem, 1, record);
    AnalyticsPackage("Level", "Package_Reduce", record);
  }
  UIManager::instance().UIevents.NotifyEvent(UIEventID::RefreshItemCount);
  ClearItemUseInfo();
}

// Common end of cancelling and consuming: it reverses the two events sent while arming, so tile
// buttons go off and player input comes back.
void GameController::ClearItemUseInfo() {
  UIManager::instance().UIevents.NotifyEvent(UIEventID::HideItemMask);
  events.NotifyEvent(ManagerEventID::TM_EnableTileButton, false);
  events.NotifyEvent(ManagerEventID::GC_PlayerInputState, true);
  TryUseItemSkill = ItemSkill::None;
  TryUseThisItem.clear();
}

/*
 * Ties a button to one item id and turns a tap into disarming, buying or arming that booster.
 * SetGoods() sets the id and RefreshCount() caches the owned number, which OnClick() later uses to
 * choose between the purchase window and arming. Arming takes two events: the mask on the
 * interface bus, then the booster on the level bus.
 */
#include "game/level/item_goods.hpp"

#include "eng/core/object.hpp"
#include "game/board/tile_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/level_ui.hpp"
#include "game/ui/ui_manager.hpp"

void Item_Goods::describe(eng::FieldList<Item_Goods>& f) {
  f.field("m_btn", &Item_Goods::m_btn)
      .field("m_imgIcon", &Item_Goods::m_imgIcon)
      .field("m_labCount", &Item_Goods::m_labCount)
      .field("m_empty", &Item_Goods::m_empty)
      .field("m_highlight", &Item_Goods::m_highlight);
}

void Item_Goods::awake() {
  level_ui::BindClick(m_btn, 0, [this] { OnClick(); });
}

void Item_Goods::SetGoods(const std::string& id) {
  GoodsId = id;
  const TItem* row = ItemManager::instance().GetItemConfig(id);
  // Set both ways, so a button hidden for an unknown id comes back when it is given a known one.
  object()->setActive(row != nullptr);
  if (!row) return;
  if (eng::Image* icon = m_imgIcon.get()) icon->setSprite(ItemManager::instance().LoadItemSprite(id));
  RefreshCount();
}

void Item_Goods::RefreshCount() {
  // Before SetGoods() there is no id to look up, so the widgets are left alone.
  if (GoodsId.empty()) return;
  count = ItemManager::instance().GetItemNum(GoodsId);
  level_ui::SetText(m_labCount, count > 0 ? std::to_string(count) : std::string());
  level_ui::SetActive(m_empty, count <= 0);
}

void Item_Goods::OnClick() {
  GameController& controller = GameController::instance();
  if (controller.IsOver()) return;
  // While this booster is armed the board's input block is its own: a tap disarms it.
  if (!GoodsId.empty() && controller.TryUseThisItem == GoodsId) {
    level_ui::PlaySound(2);
    level_ui::LevelBus().NotifyEvent(ManagerEventID::GC_TryUseItem, GoodsId);
    return;
  }
  // While a revive's moves are on their way the board is held: no booster either.
  if (controller.Reviving()) return;
  if (TileManager::HasInstance() && TileManager::instance().InputBlocked()) return;
  level_ui::PlaySound(2);
  const TItem* row = ItemManager::instance().GetItemConfig(GoodsId);
  if (!row) return;
  // Uses the number from the last RefreshCount(), so that must run after the owned count changes.
  if (count <= 0) {
    UIManager::instance().LoadUI("helpprop", Dat_UI_Param(std::any(*row)));
    return;
  }
  // Without a highlight image the icon stands in as the mask's target.
  eng::Image* highlight = m_highlight.get() ? m_highlight.get() : m_imgIcon.get();
  level_ui::UiBus().NotifyEvent(UIEventID::ShowItemMask, highlight, level_ui::Lang(row->DesTxt),
                                level_ui::Lang(row->Name), row->Icon);
  // Sent after the mask event, so the mask has been requested before the booster is armed.
  level_ui::LevelBus().NotifyEvent(ManagerEventID::GC_TryUseItem, GoodsId);
}

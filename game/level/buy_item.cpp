/*
 * Fills an item purchase panel, takes the payment and closes the panel again. TryBuyItem keeps the
 * chosen id and its price in m_WannaBuy and m_Price, Buy works from those two fields, and Hide
 * resets both. Affordability is judged twice, once for the colour of the cost label and again on
 * the click, since the gold may have changed in between.
 */
#include "game/level/buy_item.hpp"

#include "eng/core/object.hpp"
#include "game/config/constant.hpp"
#include "game/core/event_ids.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/level_ui.hpp"
#include "game/services/analytics.hpp"
#include "game/ui/tip_param.hpp"

namespace {
int Gold() { return ItemManager::instance().GetItemNum(Constant::ITEM_GOLD); }

void CentreTip(int textId) {
  Dat_TipParam tip;
  tip.tipType = TipType::Center;
  tip.content = level_ui::Lang(textId);
  level_ui::UiBus().NotifyEvent(UIEventID::ShowTip, tip);
}
}  // namespace

void BuyItem::describe(eng::FieldList<BuyItem>& f) {
  f.field("m_name", &BuyItem::m_name)
      .field("m_desc", &BuyItem::m_desc)
      .field("m_cost", &BuyItem::m_cost)
      .field("m_icon", &BuyItem::m_icon)
      .field("m_btnClose", &BuyItem::m_btnClose)
      .field("m_btnBuy", &BuyItem::m_btnBuy);
}

void BuyItem::awake() {
  level_ui::BindClick(m_btnBuy, 2, [this] { Buy(); });
  level_ui::BindClick(m_btnClose, 2, [this] { Hide(); });
}

void BuyItem::TryBuyItem(std::string id) {
  const TItem* row = id.empty() ? nullptr : ItemManager::instance().GetItemConfig(id);
  if (!row) {
    Hide();
    return;
  }
  m_WannaBuy = id;
  m_Price = row->Price;
  level_ui::SetText(m_name, level_ui::Lang(row->Name));
  level_ui::SetText(m_desc, level_ui::Lang(row->DesTxt));
  if (eng::Image* icon = m_icon.get()) icon->setSprite(ItemManager::instance().LoadItemSprite(id));
  level_ui::SetText(m_cost, std::to_string(static_cast<int>(m_Price)));
  if (eng::Text* cost = m_cost.get()) cost->color = Gold() >= m_Price ? level_ui::Rgb(43, 10, 5) : level_ui::Rgb(206, 37, 0);
  object()->setActive(true);
}

void BuyItem::Buy() {
  // Hide leaves m_Price at 0, a price that zero gold already covers, so the empty-id test is what
  // stops a purchase with nothing chosen.
  if (m_WannaBuy.empty() || Gold() < m_Price) {
    CentreTip(20001);
    return;
  }
  // A Price of 90.9 charges 90, the same figure the cost label shows.
  const int price = static_cast<int>(m_Price);
  AnalyticsTrackItemUse(Constant::ITEM_GOLD, GameItemOpType::Sub, GameItemOpState::Level);
  AnalyticsTrackItemUse(m_WannaBuy, GameItemOpType::Add, GameItemOpState::Level);
  ItemManager& items = ItemManager::instance();
  const std::string source = "Buy" + m_WannaBuy;
  {
    DataManager::SaveTogether together = DataManager::instance().Together();  // the price with the item
    items.DelItem(Constant::ITEM_GOLD, price, source);
    items.AddItem(m_WannaBuy, 1, source);
  }
  PackageData spent, gained;
  AddPackageNumById(Constant::ITEM_GOLD, price, spent);
  AddPackageNumById(m_WannaBuy, 1, gained);
  AnalyticsPackage(source, "Package_Reduce", spent);
  AnalyticsPackage(source, "Package_Add", gained);
  // Sent after both item changes, so a listener that reads the counts now gets the new ones.
  level_ui::UiBus().NotifyEvent(UIEventID::RefreshItemCount);
  CentreTip(20002);
  // Must stay last: it clears m_WannaBuy, which the records above still read.
  Hide();
}

void BuyItem::Hide() {
  m_Price = 0;
  m_WannaBuy.clear();
  object()->setActive(false);
}

/*
 * Offers one item for sale in a window and closes it after a successful purchase. The opener
 * passes the item row; from it the window finds the shop offer, and from the offer the drop that
 * tells how many pieces are sold. Refresh draws all of this and runs again whenever items change.
 * Buy hands the purchase to ShopManager, whose answer leads either to OnBought or to the shop
 * window.
 */
#include "game/level/help_prop.hpp"

#include <string>

#include "eng/core/log.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/config/config_manager.hpp"
#include "game/config/constant.hpp"
#include "game/core/event_buses.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/level_ui.hpp"
#include "game/level/shop_manager.hpp"
#include "game/ui/ui_manager.hpp"

namespace {
constexpr int kClickSound = 1005;
int Gold() { return ItemManager::instance().GetItemNum(Constant::ITEM_GOLD); }
}  // namespace

void HelpProp::describe(eng::FieldList<HelpProp>& f) {
  f.inherit<BaseUI>()
      .field("m_title", &HelpProp::m_title)
      .field("m_price", &HelpProp::m_price)
      .field("m_desc", &HelpProp::m_desc)
      .field("m_count", &HelpProp::m_count)
      .field("m_icon", &HelpProp::m_icon)
      .field("m_btnClose", &HelpProp::m_btnClose)
      .field("m_btnBuy", &HelpProp::m_btnBuy);
}

void HelpProp::OnInitData(const Dat_UI_Param* param) {
  const TItem* row = param ? param->Object<TItem>() : nullptr;
  if (!row) {
    eng::log::error("helpprop opened without an item row");
    return;
  }
  // The row is copied, so the window does not depend on the opener's parameter afterwards. Offer
  // and drop stay pointers into configuration, and the drop is looked up only if there is an
  // offer.
  m_item = *row;
  const ConfigManager& config = ConfigManager::instance();
  m_offer = ShopManager::instance().GetShopCfg(m_item.Shop);
  m_drop = m_offer ? config.Drop.find(m_offer->Content) : nullptr;
  if (!m_offer) eng::log::warning("helpprop: item " + m_item.ID + " has no shop offer " + std::to_string(m_item.Shop));
  Refresh();
}

void HelpProp::OnInitView() {
  AddClick(m_btnClose.get(), [this] { Close(); }, kClickSound);
  AddClick(m_btnBuy.get(), [this] { Buy(); }, kClickSound);
  // Gold bought in the shop window over this one changes whether the price is affordable.
  AddEventListenner(UIEventID::ON_ITEM_CHANGE, this, &HelpProp::Refresh);
}

void HelpProp::Refresh() {
  if (eng::Image* icon = m_icon.get()) icon->setSprite(ItemManager::instance().LoadItemSprite(m_item.ID));
  // Without an offer only the icon is drawn; the texts keep what the layout gave them.
  if (!m_offer) return;
  level_ui::SetText(m_title, level_ui::Lang(m_offer->Name));
  level_ui::SetText(m_desc, level_ui::Lang(m_offer->Note));
  level_ui::SetText(m_price, std::to_string(static_cast<int>(m_offer->Price)));
  // Gold equal to the price is enough: at a price of 100, 100 gold shows white and 99 shows the
  // warning colour.
  if (eng::Text* price = m_price.get())
    price->color = Gold() >= m_offer->Price ? level_ui::Rgb(255, 255, 255) : level_ui::Rgb(255, 120, 100);
  const bool hasDrop = m_drop && !m_drop->Content.empty();
  level_ui::SetText(m_count, hasDrop ? "x" + std::to_string(m_drop->Content.front().num) : std::string());
}

void HelpProp::Buy() {
  // The window may be closed before the shop answers, so the success callback holds a weak handle
  // and does nothing once the window is gone. The failure callback uses no member and needs no
  // such check.
  eng::Weak<HelpProp> self(this);
  ShopManager::instance().BuyShop(
      m_item.Shop,
      [self] {
        if (HelpProp* me = self.get()) me->OnBought();
      },
      [] {
        eng::log::info("金币不足");
        UIManager::instance().LoadUI("shopdialog");
      });
}

void HelpProp::OnBought() {
  eng::log::info("购买成功");
  Refresh();
  // The other views are told before the window closes: the lose panel and the booster counts both
  // depend on what was just bought.
  for (int id : {UIEventID::LOSESETTLE_REFRESH, UIEventID::RefreshItemCount}) UiEvents().NotifyEvent(id);
  Close();
}

void HelpProp::Close() { UIManager::instance().RemoveUI("helpprop"); }

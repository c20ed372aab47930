// HelpProp: the booster purchase window "helpprop", opened with the booster's TItem row
// when its in-game button or start-panel entry has none left.
//
//   UIManager::instance().LoadUI("helpprop", Dat_UI_Param(std::any(*itemRow)));
//
// It shows the row's shop offer (TShop `Shop`): title (text `Name`), price, description
// (text `Note`), the item's icon and the quantity of the offer's first drop entry. The
// price is (108, 32, 20) when the player can pay it and (206, 37, 0) otherwise.
// Buy: ShopManager::BuyShop of the offer; on success "购买成功", LOSESETTLE_REFRESH,
// RefreshItemCount (the purchase itself raised PROP_REFRESHVIEW and PROP_REFRESHCOUNT)
// and the window closes; on failure "金币不足" and the shop window "shopdialog" opens over
// it. Both buttons play sound 1005.
// Opened without a TItem row, or for a row without an offer, it logs and shows nothing;
// buy then does nothing (the shop ignores an offer it does not know).
#pragma once
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/config/table_rows.hpp"
#include "game/ui/base_ui.hpp"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class HelpProp : public BaseUI {
 public:
  eng::Weak<eng::Text> m_title, m_price, m_desc, m_count;
  eng::Weak<eng::Image> m_icon;
  eng::Weak<eng::Button> m_btnClose, m_btnBuy;

  static void describe(eng::FieldList<HelpProp>& f);

  void OnInitData(const Dat_UI_Param* param) override;
  void OnInitView() override;
  void Refresh();  // texts and the price colour from the current gold
  void Buy();
  void OnBought();  // the purchase's success reaction
  void Close();
  const TShop* Offer() const { return m_offer; }

 private:
  TItem m_item;
  const TShop* m_offer = nullptr;  // a row of the loaded shop table
  const TDrop* m_drop = nullptr;
};

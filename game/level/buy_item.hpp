// BuyItem: the direct purchase panel of the in-game screen, opened by the interface event
// BuyItem(item id) (GamePad listens). One of the item for its TItem `Price` in gold.
//
//   TryBuyItem("2")   name (text `Name`), description (text `DesTxt`), icon and price,
//                     (43, 10, 5) when affordable, else (206, 37, 0); "" hides the panel
//   Buy (sound 2)     too little gold or nothing chosen: centre tip 20001, stays open;
//                     else the price (truncated) in gold for 1 item, "Package_Reduce" and
//                     "Package_Add" records with source "Buy<id>", RefreshItemCount,
//                     centre tip 20002, and the panel hides
//   Close (sound 2)   hides the panel
// Template fields: m_name, m_desc, m_cost, m_icon, m_btnClose, m_btnBuy.
// An id that the item table lacks hides the panel.
#pragma once
#include <string>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"

class BuyItem : public eng::Component {
 public:
  eng::Weak<eng::Text> m_name, m_desc, m_cost;
  eng::Weak<eng::Image> m_icon;
  eng::Weak<eng::Button> m_btnClose, m_btnBuy;

  static void describe(eng::FieldList<BuyItem>& f);
  void TryBuyItem(std::string id);
  void Buy();
  void Hide();
  const std::string& WannaBuy() const { return m_WannaBuy; }

 protected:
  void awake() override;

 private:
  std::string m_WannaBuy;
  float m_Price = 0;
};

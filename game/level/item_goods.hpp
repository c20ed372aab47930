// Item_Goods: one in-level booster button of the in-game screen: the booster's icon,
// its owned count, and an empty-state marker (a "+") at count 0.
// A tap (sound 2) is ignored while the board is resolving a move or the level is over;
// at count 0 it opens the purchase window "helpprop"; otherwise it raises ShowItemMask
// (this button's highlight image, description, name, icon name) and GC_TryUseItem.
// A tap on the armed booster's own button (the mask leaves it open) raises only
// GC_TryUseItem, which disarms it.
// Template fields: m_btn, m_imgIcon, m_labCount, m_empty, m_highlight.
#pragma once
#include <string>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"

class Item_Goods : public eng::Component {
 public:
  eng::Weak<eng::Button> m_btn;
  eng::Weak<eng::Image> m_imgIcon;
  eng::Weak<eng::Text> m_labCount;
  eng::Weak<eng::Object> m_empty;
  eng::Weak<eng::Image> m_highlight;
  std::string GoodsId;
  int count = 0;

  static void describe(eng::FieldList<Item_Goods>& f);
  void SetGoods(const std::string& id);  // hides the button when the table lacks the id
  void RefreshCount();
  void OnClick();

 protected:
  void awake() override;
};

// ItemProp: one pre-level booster on the start panel (template "item_prop" of pack
// "battle"): its icon, the owned count, and a check mark while it is selected.
//
//   prop->Setup(ctrl, "5");   // item "5": icon, count, clickable, not selected
//   prop->OnClick();          // count > 0: toggles it in ItemManager's HelpID;
//                             // count 0: opens the purchase window "helpprop"
//
// The selection itself lives in ItemManager::HelpID(); isSelected mirrors it.
// Not supported: items of other kinds than pre-level boosters (any item id works, but
// only those are consumed by the goal preview).
#pragma once
#include <string>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "game/level/prop_ctrl.hpp"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class ItemProp : public eng::Component {
 public:
  std::string id;
  bool canClick = true;
  bool isSelected = false;
  int propCount = 0;
  eng::Weak<eng::Image> icon;
  eng::Weak<eng::Text> countText;
  eng::Weak<eng::Object> checkMark;
  eng::Weak<eng::Button> button;
  eng::Weak<PropCtrl> owner;

  static void describe(eng::FieldList<ItemProp>& f);

  void Setup(PropCtrl* ctrl, const std::string& itemId);  // clickable, count shown, no check
  void RefreshCount();   // propCount from the saved items, shown on the count text
  void ShowSelected(bool selected);  // check mark on and count off, or the reverse
  void OnClick();

 protected:
  void awake() override;  // binds its own button to OnClick
};

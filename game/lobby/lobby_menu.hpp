// The lobby's bottom menu: one toggle per page in one toggle group, mirroring the page in
// view. The selected item grows to SELECT_SIZE, shows its label and swaps its icon to the
// "on" picture, which glides up; the others shrink back.
//
//   menu->SelectItem(2);          // switch item 2 on: it raises OnMenuItemClicked(2), the
//                                 // menu raises OnItemClick(2) and the pager scrolls there
//   bool on = menu->JumpToItem(1);
//
// Item reactions: the toggle's value change calls OnValueChanged (wired in awake); a
// pointer click on the item plays sound 2. The menu selects the main page when it first
// runs. Items must start with their toggles off (a toggle switched on that is already on
// raises nothing).
// Not supported: items added after the menu first runs.
#pragma once
#include <string>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/pointer_events.hpp"
#include "eng/ui/ui_event.hpp"

namespace eng {
class Image;
class LayoutGroup;
class Toggle;
}  // namespace eng

class LobbyMenuItem : public eng::Component, public eng::PointerClickHandler {
 public:
  static constexpr eng::Vec2 SELECT_SIZE{324, 180}, UNSELECT_SIZE{222, 180};
  static constexpr eng::Vec2 SELECT_POS{0, 2}, UNSELECT_POS{0, -10};
  static constexpr float kIconMoveSeconds = 0.25f;

  eng::UiEvent<int> OnMenuItemClicked;  // pageIndex, on every Select()
  int pageIndex = 0;
  eng::Weak<eng::Image> icon;
  eng::Weak<eng::Object> text;          // the label object
  eng::Weak<eng::Toggle> toggle;
  std::string frameNormal, frameSelect; // "pack/name" icon pictures
  eng::Weak<eng::Object> trans;         // this item's rectangle

  static void describe(eng::FieldList<LobbyMenuItem>& f);

  void ToggleSelect();                  // toggle on (its group switches the last one off)
  bool IsSelected() const;
  void onPointerClick(eng::PointerEventData& e) override { OnItemClick(e); }
  void OnItemClick(eng::PointerEventData& e);  // sound 2
  void OnValueChanged(bool isToggleOn) { RefreshItem(isToggleOn); }
  void RefreshItem(bool isOn);          // Select() or UnSelect()
  void Select();
  void UnSelect();
  void PlayIconMove(eng::Vec2 aimpos);  // local move over 0.25 s, out-cubic

 protected:
  void awake() override;

 private:
  void Show(bool selected);
};

class LobbyMenu : public eng::Component {
 public:
  eng::UiEvent<int> OnItemClick;        // page index to scroll to
  eng::Weak<eng::LayoutGroup> layout;   // the bar, rebuilt after a click
  std::vector<eng::Weak<LobbyMenuItem>> menuItems;  // by page

  static void describe(eng::FieldList<LobbyMenu>& f);

  void SelectItem(int pageIndex);       // a missing item is skipped
  bool JumpToItem(int pageIndex);       // SelectItem; whether the item's toggle is on (false: missing)
  void OnMenuItemClick(int pageIndex);  // raises OnItemClick, rebuilds the bar

 protected:
  void start() override;

 private:
  LobbyMenuItem* Item(int pageIndex) const;
};

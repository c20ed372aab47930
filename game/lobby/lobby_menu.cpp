/*
 * Turns toggle changes into the look of the menu items and into page requests for the pager. A
 * toggle switched on runs the item's Select(), which redraws it and raises OnMenuItemClicked; the
 * menu passes the index on through OnItemClick. The pager answers by calling SelectItem() again,
 * and the loop ends there because that toggle is already on.
 */
#include "game/lobby/lobby_menu.hpp"

#include "eng/core/object.hpp"
#include "eng/core/tween.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/layout_group.hpp"
#include "game/lobby/lobby_page.hpp"
#include "game/presentation/audio_manager.hpp"

// ---- LobbyMenuItem ----

void LobbyMenuItem::describe(eng::FieldList<LobbyMenuItem>& f) {
  f.field("pageIndex", &LobbyMenuItem::pageIndex)
      .field("icon", &LobbyMenuItem::icon)
      .field("text", &LobbyMenuItem::text)
      .field("toggle", &LobbyMenuItem::toggle)
      .field("frameNormal", &LobbyMenuItem::frameNormal)
      .field("frameSelect", &LobbyMenuItem::frameSelect);
}

void LobbyMenuItem::awake() {
  trans = object();
  if (eng::Toggle* t = toggle.get()) {
    // The listener holds a weak handle, so a toggle that outlives the item finds nothing to call.
    eng::Weak<LobbyMenuItem> self(this);
    t->onValueChanged.addListener([self](bool on) {
      if (LobbyMenuItem* item = self.get()) item->OnValueChanged(on);
    });
  }
}

void LobbyMenuItem::ToggleSelect() {
  if (eng::Toggle* t = toggle.get()) t->setIsOn(true);
}

bool LobbyMenuItem::IsSelected() const {
  eng::Toggle* t = toggle.get();
  return t && t->isOn();
}

void LobbyMenuItem::OnItemClick(eng::PointerEventData&) { AudioManager::instance().PlaySound(2); }

void LobbyMenuItem::RefreshItem(bool isOn) {
  if (isOn) Select();
  else UnSelect();
}

// Changes the look only: it raises no event and leaves the toggle alone.
void LobbyMenuItem::Show(bool selected) {
  if (eng::Object* label = text.get()) label->setActive(selected);
  if (eng::Object* rect = trans.get()) rect->setRectSize(selected ? SELECT_SIZE : UNSELECT_SIZE);
  if (eng::Image* img = icon.get()) {
    img->setSprite(selected ? frameSelect : frameNormal);
    // Resized after the swap, since the two pictures may differ in size.
    img->setNativeSize();
  }
  PlayIconMove(selected ? SELECT_POS : UNSELECT_POS);
}

void LobbyMenuItem::Select() {
  Show(true);
  OnMenuItemClicked.invoke(pageIndex);
}

void LobbyMenuItem::UnSelect() { Show(false); }

void LobbyMenuItem::PlayIconMove(eng::Vec2 aimpos) {
  eng::Image* img = icon.get();
  if (!img) return;
  // Stops a glide still under way, so quick switching never leaves two moves pulling the icon to
  // different places.
  eng::killTweens(img->object());
  eng::localMoveTo(img->object(), aimpos, kIconMoveSeconds).ease(eng::Ease::OutCubic);
}

// ---- LobbyMenu ----

void LobbyMenu::describe(eng::FieldList<LobbyMenu>& f) {
  f.field("layout", &LobbyMenu::layout).field("menuItems", &LobbyMenu::menuItems);
}

void LobbyMenu::start() {
  eng::Weak<LobbyMenu> self(this);
  for (auto& weakItem : menuItems) {
    LobbyMenuItem* item = weakItem.get();
    if (!item) continue;
    item->OnMenuItemClicked.addListener([self](int page) {
      if (LobbyMenu* menu = self.get()) menu->OnMenuItemClick(page);
    });
    // Draws the item as unselected without raising an event.
    item->UnSelect();
  }
  // Must follow the loop: selecting earlier would raise the click before the menu listens to it.
  SelectItem(int(LobbyPageType::Main));
}

// Looks up by position in menuItems, so each item's own pageIndex has to equal its position for
// its clicks to find it.
LobbyMenuItem* LobbyMenu::Item(int pageIndex) const {
  if (pageIndex < 0 || pageIndex >= int(menuItems.size())) return nullptr;
  return menuItems[pageIndex].get();
}

void LobbyMenu::SelectItem(int pageIndex) {
  if (LobbyMenuItem* item = Item(pageIndex)) item->ToggleSelect();
}

bool LobbyMenu::JumpToItem(int pageIndex) {
  SelectItem(pageIndex);
  LobbyMenuItem* item = Item(pageIndex);
  return item && item->IsSelected();
}

void LobbyMenu::OnMenuItemClick(int pageIndex) {
  if (!Item(pageIndex)) return;
  OnItemClick.invoke(pageIndex);
  if (eng::LayoutGroup* bar = layout.get()) bar->rebuild();
}

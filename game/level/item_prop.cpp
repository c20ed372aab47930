/*
 * Shows one booster and lets a tap select it or, when none is owned, open the purchase window.
 * Setup() binds it to an item and OnClick() changes the selection in ItemManager, then reads it
 * back so that the check mark follows the stored state.
 */
#include "game/level/item_prop.hpp"

#include <any>

#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/level/item_manager.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/ui/ui_manager.hpp"

void ItemProp::describe(eng::FieldList<ItemProp>& f) {
  f.field("icon", &ItemProp::icon)
      .field("countText", &ItemProp::countText)
      .field("checkMark", &ItemProp::checkMark)
      .field("button", &ItemProp::button);
}

void ItemProp::awake() {
  eng::Button* b = button.get();
  // A template that leaves the field unset can still rely on a button on the same object.
  if (!b) b = object()->getComponent<eng::Button>();
  if (!b) return;
  // The button may outlive this component, so the listener holds a weak handle instead of a raw
  // pointer.
  eng::Weak<ItemProp> self(this);
  b->onClick.addListener([self] {
    if (ItemProp* p = self.get()) p->OnClick();
  });
}

void ItemProp::Setup(PropCtrl* ctrl, const std::string& itemId) {
  owner = ctrl;
  id = itemId;
  canClick = true;
  object()->setName("ItemProp_" + itemId);
  if (eng::Image* img = icon.get()) img->setSprite(ItemManager::instance().LoadItemSprite(itemId));
  RefreshCount();
  // Read from ItemManager, so setting up again keeps an earlier selection visible.
  ShowSelected(ItemManager::instance().IsHelpSelected(itemId));
}

void ItemProp::RefreshCount() {
  propCount = ItemManager::instance().GetItemNum(id);
  if (eng::Text* t = countText.get()) t->setText(std::to_string(propCount));
}

void ItemProp::ShowSelected(bool selected) {
  isSelected = selected;
  if (eng::Object* mark = checkMark.get()) mark->setActive(selected);
  if (eng::Text* t = countText.get()) t->object()->setActive(!selected);
}

void ItemProp::OnClick() {
  if (!canClick) return;
  AudioManager::instance().PlaySound(2);
  ItemManager& items = ItemManager::instance();
  // The count may have changed since Setup(), for example through a purchase, so it is read again
  // before the choice below.
  RefreshCount();
  if (propCount > 0) {
    items.ToggleHelp(id);
    ShowSelected(items.IsHelpSelected(id));
    return;
  }
  // An id missing from the table opens nothing.
  if (const TItem* row = items.GetItemConfig(id)) UIManager::instance().LoadUI("helpprop", Dat_UI_Param(std::any(*row)));
}

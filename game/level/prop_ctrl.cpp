/*
 * Lays out the booster entries and keeps them in step with the interface bus. awake subscribes,
 * start builds the entries through CreateProps, and each refresh event is then passed on to the
 * entries still alive. onDestroy undoes the subscription and the pack hold, each guarded by its
 * own flag.
 */
#include "game/level/prop_ctrl.hpp"

#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "game/config/constant.hpp"
#include "game/core/event_ids.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/item_prop.hpp"
#include "game/core/asset_access.hpp"
#include "game/ui/ui_manager.hpp"

namespace {
constexpr eng::Vec2 kSlots[PropCtrl::kEntries] = {{-180, -20}, {0, -20}, {180, -20}};
}

void PropCtrl::awake() {
  UIEvent& ui = UIManager::instance().UIevents;
  ui.AddEvent(UIEventID::PROP_REFRESHCOUNT, this, &PropCtrl::RefreshCount);
  ui.AddEvent(UIEventID::PROP_REFRESHVIEW, this, &PropCtrl::RefreshView);
  m_listening = true;
}

void PropCtrl::onDestroy() {
  // The bus belongs to UIManager, so once that is gone there is nothing left to unsubscribe from.
  if (m_listening && UIManager::HasInstance()) {
    UIEvent& ui = UIManager::instance().UIevents;
    ui.RemoveEvent(UIEventID::PROP_REFRESHCOUNT, this, &PropCtrl::RefreshCount);
    ui.RemoveEvent(UIEventID::PROP_REFRESHVIEW, this, &PropCtrl::RefreshView);
  }
  if (m_holdsPack) GetAssetAccess().UnLoadAssetBundle(Constant::BUNDLE_BATTLE);
}

void PropCtrl::CreateProps() {
  const auto* rows = ItemManager::instance().GetItemsByType(kPreLevelType);
  if (!rows) return;
  // The flag keeps repeated calls to a single hold on the pack, matching the single unload in
  // onDestroy.
  if (!m_holdsPack) GetAssetAccess().LoadAssetBundle(Constant::BUNDLE_BATTLE);
  m_holdsPack = true;
  // Bounded by both the slots and the table: two rows fill slots 0 and 1, five rows fill all
  // three.
  for (int i = 0; i < kEntries && i < int(rows->size()); ++i) {
    eng::Object* o = GetAssetAccess().LoadTemplate(Constant::BUNDLE_BATTLE, "item_prop", object());
    ItemProp* prop = o ? o->getComponent<ItemProp>() : nullptr;
    if (!prop) {
      // The remaining entries use the same template, so the layout stops here rather than trying
      // each one.
      eng::log::error("item_prop template missing from pack battle");
      return;
    }
    o->setAnchoredPosition(kSlots[i]);
    prop->Setup(this, (*rows)[i]->ID);
    props.push_back(prop);
  }
}

void PropCtrl::RefreshCount() {
  for (auto& p : props)
    if (ItemProp* prop = p.get()) prop->RefreshCount();
}

void PropCtrl::RefreshView() {
  // Selection and check marks are reset together, so what is shown and what is chosen cannot
  // disagree.
  ItemManager::instance().HelpID().clear();
  for (auto& p : props)
    if (ItemProp* prop = p.get()) prop->ShowSelected(false);
}

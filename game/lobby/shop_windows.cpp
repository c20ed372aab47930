/*
 * Ties the shop shelf and the gold count to the places that show them: a lobby page, a window and
 * a counter. The counter reads the gold through a manager pointer set in OnInitData, which
 * therefore has to run before OnInitView draws the first value; after that, item change events
 * redraw it.
 */
#include "game/lobby/shop_windows.hpp"

#include <string>

#include "eng/ui/button.hpp"
#include "eng/ui/text.hpp"
#include "game/config/constant.hpp"
#include "game/core/event_ids.hpp"
#include "game/level/item_manager.hpp"
#include "game/lobby/lobby_menu.hpp"
#include "game/lobby/lobby_page.hpp"
#include "game/lobby/shop_load_cpt.hpp"
#include "game/presentation/audio_manager.hpp"

namespace {
constexpr int kClickSound = 1005;
constexpr int kCloseSound = 1;
}  // namespace

// ---- ShopPageUI ----

void ShopPageUI::describe(eng::FieldList<ShopPageUI>& f) { f.field("mShopLoad", &ShopPageUI::mShopLoad); }

// The shelf goes back to its short form before it is moved to the top.
void ShopPageUI::OnRefreshUI() {
  if (ShopLoadCpt* shelf = mShopLoad.get()) {
    shelf->SetShopShow(false);
    shelf->ReSetPositon();
  }
}

// ---- ShopDialog ----

void ShopDialog::describe(eng::FieldList<ShopDialog>& f) { f.inherit<BaseUI>().field("btnClose", &ShopDialog::btnClose); }

void ShopDialog::OnInitView() {
  AddClick(btnClose.get(), [this] {
    AudioManager::instance().PlaySound(kCloseSound);
    // Closing comes last, so the handler touches nothing of the window afterwards.
    RemoveSelf();
  }, kClickSound);
}

// ---- GoldCpt ----

void GoldCpt::describe(eng::FieldList<GoldCpt>& f) {
  f.field("textCount", &GoldCpt::textCount).field("btnAdd", &GoldCpt::btnAdd).field("lobbyMenu", &GoldCpt::lobbyMenu);
}

void GoldCpt::OnInitData() { mItemMgr = &ItemManager::instance(); }

void GoldCpt::OnInitView() {
  if (btnAdd) AddClick(btnAdd.get(), [this] { OnClickAddGold(); }, kClickSound);
  // Shows the present amount at once, without waiting for the first change event.
  Refresh();
}

void GoldCpt::OnInitEvent() { AddEventListenner(UIEventID::ON_ITEM_CHANGE, this, &GoldCpt::Refresh); }

void GoldCpt::Refresh() {
  if (eng::Text* count = textCount.get()) count->setText(std::to_string(mItemMgr->GetItemNum(Constant::ITEM_GOLD)));
}

void GoldCpt::OnClickAddGold() {
  AudioManager::instance().PlaySound(kCloseSound);
  // The page type is used directly as the menu index, so the enum values and the order of the menu
  // items must stay in step.
  if (LobbyMenu* menu = lobbyMenu.get()) menu->SelectItem(int(LobbyPageType::Shop));
  Refresh();
}

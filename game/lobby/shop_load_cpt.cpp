/*
 * Builds the tiles of a shop shelf and switches between the default and the full set. OnInit sorts
 * the shelf and maps tile kinds to templates, and has to run before OnInitView, because LoadShelf
 * uses both. Tiles are created in display order, and their visibility is settled in one pass at
 * the end. They are tracked by weak handles, so a later refresh can skip those that are gone.
 */
#include "game/lobby/shop_load_cpt.hpp"

#include <algorithm>

#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"
#include "game/core/asset_access.hpp"
#include "game/level/shop_manager.hpp"
#include "game/lobby/shop_items.hpp"

namespace {
constexpr int kClickSound = 1005;
}

void ShopLoadCpt::OnInitAsset() { RegAssetBundle(ABName); }

void ShopLoadCpt::OnInit() {
  mShopShelf = &ShopManager::instance().GetShopShelf();
  // Offers with equal Sort keep their current order, so sorting the shared list again for another
  // shelf changes nothing.
  std::stable_sort(mShopShelf->begin(), mShopShelf->end(),
                   [](const TShop* a, const TShop* b) { return a->Sort < b->Sort; });
  mShopTemp = {{int(ShopTemplete::BIG_GOLD), shopItemBig},
               {int(ShopTemplete::BIG_WOOD), shopItemBig},
               {int(ShopTemplete::SMLL_WOOD), shopItemSmall}};
}

void ShopLoadCpt::OnInitView() { LoadShelf(); }

void ShopLoadCpt::LoadShelf() {
  // Clearing first makes a second call replace the tiles instead of adding a second set.
  ClearItems();
  const std::vector<const TShop*>& shelf = *mShopShelf;
  // Both counts are of table rows, not tiles: a row whose Templet has no template is counted
  // though it gets no tile.
  mMaxShowCount = int(shelf.size());
  mMinShowCount = int(std::count_if(shelf.begin(), shelf.end(), [](const TShop* r) { return r->Show == 1; }));
  Load(shopItemTop);
  for (const TShop* row : shelf) LoadItem(*row);
  mObjMore = Load(shopItemMore);
  if (eng::Object* more = mObjMore.get())
    if (eng::Object* button = more->find("btnMore")) AddClick(button->getComponent<eng::Button>(), [this] { OnClickMore(); }, kClickSound);
  RefreshAll();
}

void ShopLoadCpt::LoadItem(const TShop& config) {
  auto temp = mShopTemp.find(config.Templet);
  // An unknown kind costs only its own offer; the rest of the shelf is still built.
  if (temp == mShopTemp.end()) {
    eng::log::error("shop offer " + std::to_string(config.ID) + " has no tile kind " + std::to_string(config.Templet));
    return;
  }
  ShopItem_Base* item = AddItem(temp->second);
  if (!item) return;
  item->object()->setName("ShopItem_" + std::to_string(config.ID));
  mAllItems.emplace_back(item);
  // The click runs long after this call, so it captures a copy of the ID and not the reference to
  // the row.
  const int shopId = config.ID;
  item->LoadUI(config, [this, shopId](eng::Button* buy) {
    AddClick(buy, [this, shopId] {
      ShopManager::instance().BuyShop(shopId, [this] { OnBuySucess(); }, [this] { OnBuyFail(); });
    }, kClickSound);
  });
}

ShopItem_Base* ShopLoadCpt::AddItem(const std::string& temp) {
  eng::Object* tile = Load(temp);
  // Asking for the base class lets one path serve both big and small tiles.
  ShopItem_Base* item = tile ? tile->getComponent<ShopItem_Base>() : nullptr;
  if (tile && !item) eng::log::error("shop template " + temp + " has no offer tile");
  return item;
}

eng::Object* ShopLoadCpt::Load(const std::string& temp) { return GetAssetAccess().LoadTemplate(ABName, temp, object()); }

void ShopLoadCpt::RefreshAll() {
  int idx = 0;
  for (const eng::Weak<ShopItem_Base>& weak : mAllItems) {
    ShopItem_Base* item = weak.get();
    if (!item) continue;
    if (mShowAll) item->ShowSelf(idx);
    else item->ShowDefault(idx);
  }
}

// mShowAll is stored first because RefreshAll reads it to choose between showing every tile and
// following each row's Show.
void ShopLoadCpt::SetShopShow(bool statu) {
  mShowAll = statu;
  RefreshAll();
  if (eng::Object* more = mObjMore.get()) more->setActive(!statu);
}

// The part is a scroll content anchored to its view's top: position zero is the top of the shelf.
void ShopLoadCpt::ReSetPositon() { object()->setAnchoredPosition({0, 0}); }

void ShopLoadCpt::ClearItems() {
  // Going backwards keeps the remaining indices valid if destroying a child shortens the list. The
  // test comes before the decrement, so three children are visited as 2, 1, 0. The header and the
  // "more" tile go too, being children like the offers.
  for (std::size_t i = object()->childCount(); i-- > 0;) eng::Object::destroy(object()->child(i));
  mAllItems.clear();
  mObjMore.reset();
}

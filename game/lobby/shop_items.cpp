/*
 * Fills shop tiles from rows of the shop table. LoadUI is the way in: it keeps the row, lets the
 * caller bind the buy button, has the subclass draw its own content in OnLoad, and writes the
 * price last. The row is held by pointer, so it must outlive the tile. Visibility is a separate
 * step, in which one running index is passed from tile to tile.
 */
#include "game/lobby/shop_items.hpp"

#include <cstdio>
#include <cstdlib>

#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/level/drop_manager.hpp"
#include "game/level/level_ui.hpp"
#include "game/level/shop_manager.hpp"

// For 0.99, zero decimals give "1" and one gives "1.0", which both read back as 1; two give
// "0.99", which matches, so the loop stops there.
std::string ShopPriceText(float price) {
  // The fewest decimals that read back as the same float, found by trying: not every C++
  // library can write floats with std::to_chars yet (the browser build's cannot).
  char digits[48];
  for (int decimals = 0; decimals <= 6; ++decimals) {
    // The buffer fits the longest finite float: a sign, 39 digits, the point, six decimals and the
    // terminator. If no try matches, the text with six decimals stays in it.
    std::snprintf(digits, sizeof digits, "%.*f", decimals, double(price));
    if (std::strtof(digits, nullptr) == price) break;
  }
  return "$" + std::string(digits);
}

// ---- ShopItem_Base ----

void ShopItem_Base::describe(eng::FieldList<ShopItem_Base>& f) {
  f.field("imgBackground", &ShopItem_Base::imgBackground)
      .field("btnBuy", &ShopItem_Base::btnBuy)
      .field("textPrice", &ShopItem_Base::textPrice)
      .field("objLine", &ShopItem_Base::objLine);
}

// Config and mShopManager are set before OnLoad because subclasses use them there without a check.
// An empty buyClick is allowed and leaves the button unbound.
void ShopItem_Base::LoadUI(const TShop& config, const BuyClickFunc& buyClick) {
  Config = &config;
  mShopManager = &ShopManager::instance();
  if (buyClick) DoClickFunc(buyClick);
  OnLoad();
  LoadPrice();
}

void ShopItem_Base::LoadPrice() {
  if (Config) level_ui::SetText(textPrice, ShopPriceText(Config->Price));
}

void ShopItem_Base::LoadBg(const std::string& sprite) {
  if (eng::Image* bg = imgBackground.get()) bg->setSprite(sprite);
}

// Before LoadUI has set a row the result is an empty list.
std::vector<Dat_Item> ShopItem_Base::LoadAllElements() const {
  return Config ? DropManager::instance().LoadDropByID(Config->Content) : std::vector<Dat_Item>{};
}

// Only a shown tile advances idx: three rows with Show 1, 0, 1 starting from 0 leave it at 2.
void ShopItem_Base::ShowDefault(int& idx) {
  if (Config && Config->Show == 1) ShowSelf(idx);
  else HideSelf();
}

void ShopItem_Base::ShowSelf(int& idx) {
  object()->setActive(true);
  ++idx;
}

void ShopItem_Base::HideSelf() { object()->setActive(false); }

// The callback runs at once, during LoadUI, and receives null when btnBuy is not set.
void ShopItem_Base::DoClickFunc(const BuyClickFunc& onClickFunc) { onClickFunc(btnBuy.get()); }

bool ShopItem_Base::Shown() const { return object()->activeSelf(); }

// ---- ShopItem_Big ----

void ShopItem_Big::describe(eng::FieldList<ShopItem_Big>& f) {
  f.inherit<ShopItem_Base>()
      .field("BG_GOLD", &ShopItem_Big::BG_GOLD)
      .field("BG_WOOD", &ShopItem_Big::BG_WOOD)
      .field("textName", &ShopItem_Big::textName)
      .field("rootElement", &ShopItem_Big::rootElement)
      .field("imgIcon", &ShopItem_Big::imgIcon);
}

// Relies on LoadUI having set the row and the manager. The drop is stored before the loop, since
// its size decides which entries are used.
void ShopItem_Big::OnLoad() {
  LoadBg(Config->Templet == int(ShopTemplete::BIG_GOLD) ? BG_GOLD : BG_WOOD);
  level_ui::SetText(textName, level_ui::Lang(Config->Name));
  mAllElements = LoadAllElements();
  if (eng::Object* root = rootElement.get())
    for (std::size_t i = 0; i < root->childCount(); ++i) {
      eng::Object* entry = root->child(i);
      // Activity is set both ways, so an entry hidden for a short drop comes back for a longer
      // one. With two items and four children, 0 and 1 are filled and 2 and 3 hidden; the size
      // check below keeps the index inside the list.
      entry->setActive(i < mAllElements.size());
      if (i < mAllElements.size()) ShowElement(*entry, mAllElements[i]);
    }
  if (eng::Image* icon = imgIcon.get()) icon->setSprite(mShopManager->GetShopIcon(*Config));
}

// A missing icon or number object is skipped by itself, so an entry may have just one of them.
void ShopItem_Big::ShowElement(eng::Object& entry, const Dat_Item& item) {
  if (eng::Object* icon = entry.find("bg/icon"))
    if (eng::Image* image = icon->getComponent<eng::Image>()) image->setSprite(item.Sprite());
  if (eng::Object* num = entry.find("bg/num"))
    if (eng::Text* text = num->getComponent<eng::Text>()) text->setText(std::to_string(item.num));
}

// ---- ShopItem_Small ----

void ShopItem_Small::describe(eng::FieldList<ShopItem_Small>& f) {
  f.inherit<ShopItem_Base>()
      .field("BG_GOLD", &ShopItem_Small::BG_GOLD)
      .field("BG_WOOD", &ShopItem_Small::BG_WOOD)
      .field("imgIcon", &ShopItem_Small::imgIcon)
      .field("textNum", &ShopItem_Small::textNum);
}

// The table promises a first item; a drop without one leaves the icon and count as built.
void ShopItem_Small::OnLoad() {
  LoadBg(BG_WOOD);
  const std::vector<Dat_Item> content = LoadAllElements();
  // front() needs at least one element. The price still appears after this return, because LoadUI
  // writes it once OnLoad is done.
  if (content.empty()) return;
  if (eng::Image* icon = imgIcon.get()) icon->setSprite(content.front().Sprite());
  level_ui::SetText(textNum, std::to_string(content.front().num));
}

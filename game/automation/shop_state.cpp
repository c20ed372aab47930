/*
 * Describes the shop tiles that exist right now as JSON for the "ui" dump. ShopShelvesJson finds a
 * shelf component under the current scene and another under the shop window; Shelf then walks the
 * tiles of each, and Offer and Contents read what a tile displays. Values come from the text and
 * image components rather than from the shop configuration, except the id. Handles, child paths
 * and components that lead nowhere give empty strings, so a half-built tile still produces an
 * offer.
 */
#include "game/automation/shop_state.hpp"

#include "eng/core/object.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/lobby/shop_items.hpp"
#include "game/lobby/shop_load_cpt.hpp"
#include "game/ui/base_ui.hpp"
#include "game/ui/sce_layer.hpp"
#include "game/ui/wnd_layer.hpp"

namespace {

std::string TextOf(const eng::Weak<eng::Text>& text) { return text.get() ? text->text() : std::string(); }
std::string SpriteOf(const eng::Weak<eng::Image>& image) { return image.get() ? image->sprite() : std::string(); }

std::string ChildText(const eng::Object& entry, const char* path) {
  const eng::Object* o = entry.find(path);
  const eng::Text* t = o ? o->getComponent<eng::Text>() : nullptr;
  return t ? t->text() : std::string();
}

std::string ChildSprite(const eng::Object& entry, const char* path) {
  const eng::Object* o = entry.find(path);
  const eng::Image* i = o ? o->getComponent<eng::Image>() : nullptr;
  return i ? i->sprite() : std::string();
}

Json Contents(const ShopItem_Base& tile) {
  Json out = Json::array();
  // The two tile kinds keep their contents differently: a big tile has one child object per entry,
  // a small one has a single icon and number. Another kind gives an empty list.
  if (const auto* big = dynamic_cast<const ShopItem_Big*>(&tile)) {
    if (const eng::Object* root = big->rootElement.get())
      for (std::size_t i = 0; i < root->childCount(); ++i) {
        const eng::Object* entry = root->child(i);
        // Tests the entry's own switch, so a tile that is hidden as a whole still lists its
        // contents.
        if (entry->activeSelf())
          out.push_back({{"icon", ChildSprite(*entry, "bg/icon")}, {"num", ChildText(*entry, "bg/num")}});
      }
  } else if (const auto* small = dynamic_cast<const ShopItem_Small*>(&tile)) {
    out.push_back({{"icon", SpriteOf(small->imgIcon)}, {"num", TextOf(small->textNum)}});
  }
  return out;
}

Json Offer(const ShopItem_Base& tile) {
  const auto* big = dynamic_cast<const ShopItem_Big*>(&tile);
  // A tile without a configuration row reports id 0.
  return {{"id", tile.Config ? tile.Config->ID : 0},
          {"object", tile.object()->name()},
          {"kind", big ? "big" : "small"},
          {"shown", tile.object()->activeInHierarchy()},
          {"price", TextOf(tile.textPrice)},
          {"title", big ? TextOf(big->textName) : std::string()},
          {"contents", Contents(tile)}};
}

Json Shelf(const ShopLoadCpt& shelf) {
  Json offers = Json::array();
  // Tiles that have gone are skipped, while hidden ones stay in the list with "shown" false.
  for (const eng::Weak<ShopItem_Base>& tile : shelf.mAllItems)
    if (const ShopItem_Base* t = tile.get()) offers.push_back(Offer(*t));
  const eng::Object* more = shelf.mObjMore.get();
  return {{"offers", std::move(offers)}, {"more", more && more->activeInHierarchy()}};
}

const ShopLoadCpt* ShelfOf(const BaseUI* window) {
  return window ? window->object()->getComponentInChildren<ShopLoadCpt>(true) : nullptr;
}

const BaseUI* OpenWindow(const WndLayer& windows, const std::string& id) {
  // The top window is tried first, then the open windows beneath it.
  if (const BaseUI* top = windows.mActiveWnd.get(); top && top->uiConfig.ID == id) return top;
  for (const eng::Weak<BaseUI>& w : windows.mHideWnds)
    if (const BaseUI* ui = w.get(); ui && ui->uiConfig.ID == id) return ui;
  return nullptr;
}

}  // namespace

Json ShopShelvesJson(const SceLayer& scene, const WndLayer& windows) {
  Json out = Json::object();
  if (const ShopLoadCpt* page = ShelfOf(scene.mCurSceneUI.get())) out["page"] = Shelf(*page);
  if (const ShopLoadCpt* window = ShelfOf(OpenWindow(windows, "shopdialog"))) out["window"] = Shelf(*window);
  // Null rather than an empty object lets DumpUi leave the "shop" key out.
  return out.empty() ? Json(nullptr) : out;
}

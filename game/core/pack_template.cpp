/*
 * Reads a template's text from its pack and instantiates it under the given parent, mounting the
 * pack first if needed.
 */
#include "game/core/pack_template.hpp"

#include "eng/core/log.hpp"
#include "eng/core/template.hpp"
#include "eng/platform/packs.hpp"

eng::Object* LoadPackTemplate(const std::string& pack, const std::string& name, eng::Object* parent) {
  eng::PackStore& store = eng::packs();
  if (!store.mounted(pack)) store.mount(pack);
  const std::optional<std::string> text = store.read(pack, name, eng::AssetKind::Template);
  if (!text) {
    eng::log::error("template " + pack + "/" + name + " not found");
    return nullptr;
  }
  // The label passed along has the form "gamepad/Item_Tile.tpl.json".
  return eng::instantiateText(*text, parent, pack + "/" + name + ".tpl.json");
}

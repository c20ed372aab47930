/*
 * Turns a config row into a window object whose BaseUI has not been initialised yet. A successful
 * call leaves one pack load outstanding, which BaseUI::Init records for release; a failed one
 * gives it back here.
 */
#include "game/ui/base_layer.hpp"

#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "game/core/asset_access.hpp"
#include "game/ui/base_ui.hpp"

BaseUI* BaseLayer::LoadOneUI(const TUIConfig& config, eng::Object* parent) {
  AssetAccess& assets = GetAssetAccess();
  assets.LoadAssetBundle(config.AssetBundle);
  eng::Object* o = assets.LoadTemplate(config.AssetBundle, config.Prefab, parent ? parent : object());
  BaseUI* ui = o ? o->getComponent<BaseUI>() : nullptr;
  if (ui) return ui;
  if (o) {
    eng::log::error("window template " + config.AssetBundle + "/" + config.Prefab + " has no BaseUI");
    eng::Object::destroy(o);
  }
  assets.UnLoadAssetBundle(config.AssetBundle);
  return nullptr;
}

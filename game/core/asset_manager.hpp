// AssetManager: the game's way to packs and their assets.
//
//   AssetManager::instance().LoadAssetBundle(Constant::BUNDLE_GAMEPAD);
//   eng::Object* pad = AssetManager::instance().LoadTemplate("gamepad", "GamePad", canvas);
//   std::optional<std::string> json = AssetManager::instance().LoadText("configs", "Item");
//
// Init() registers the six common packs ("common", "configs", "fonts", "itemicon",
// "effect", "battle"), which stay loaded; InitError() names any that could not be read.
// Other packs are reference counted (see asset_control.hpp for the rules and messages).
// Templates are instantiated straight from their parsed tree (parsed once per pack load).
// Sprites, fonts and sounds are drawn by (pack, name) through the renderer and audio;
// HasAsset is the checked lookup for them.
// Missing templates log "加载预制件失败!", a missing parent "实例化的预制件父节点为空!";
// both return null. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/core/asset_control.hpp"
#include "game/core/single_manager.hpp"

class AssetManager : public SingleManager<AssetManager> {
 public:
  using AssetCallback = std::function<void(std::optional<std::string> asset)>;

  AssetManager();

  std::unique_ptr<AssetControl> assetControl;

  void Init() override;
  const std::string& InitError() const { return initError_; }  // empty when every common pack loaded

  bool LoadAssetBundle(const std::string& name);  // false when the pack cannot be read
  void UnLoadAssetBundle(const std::string& name);

  std::optional<std::string> LoadAsset(const std::string& bundleName, const std::string& assetName, eng::AssetKind kind);
  std::optional<std::string> LoadText(const std::string& bundleName, const std::string& assetName) {
    return LoadAsset(bundleName, assetName, eng::AssetKind::Text);
  }
  // True when the pack is loaded and holds the asset; logs like LoadAsset otherwise.
  bool HasAsset(const std::string& bundleName, const std::string& assetName, eng::AssetKind kind);
  // Reads on the next frame and then calls back with the asset. A pack that is not
  // loaded calls back at once with nullopt; a missing asset never calls back.
  void LoadAssetAsync(const std::string& bundleName, const std::string& assetName, eng::AssetKind kind,
                      AssetCallback callBack);

  // A new copy of template `assetName` under `parent` (local placement), or null.
  eng::Object* LoadTemplate(const std::string& abName, const std::string& assetName, eng::Object* parent);
  // A copy of `obj` under `parent`; isWorld keeps its world placement. Null without a parent.
  eng::Object* InstaniateObj(const eng::Object* obj, eng::Object* parent, bool isWorld);

 private:
  std::string initError_;
};

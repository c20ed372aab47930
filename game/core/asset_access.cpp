/*
 * Gives callers one AssetAccess at a time: a stateless adapter that forwards to AssetManager, or
 * whatever SetAssetAccess last installed. The choice is made on each GetAssetAccess call, so a
 * reference kept across SetAssetAccess still points at the earlier object.
 */
#include "game/core/asset_access.hpp"

#include "eng/platform/packs.hpp"
#include "game/core/asset_manager.hpp"

namespace {

// The game's packs: AssetManager's reference counts and messages.
class ManagedAssets final : public AssetAccess {
 public:
  void LoadAssetBundle(const std::string& bundle) override { AssetManager::instance().LoadAssetBundle(bundle); }
  void UnLoadAssetBundle(const std::string& bundle) override { AssetManager::instance().UnLoadAssetBundle(bundle); }
  eng::Object* LoadTemplate(const std::string& bundle, const std::string& asset, eng::Object* parent) override {
    return AssetManager::instance().LoadTemplate(bundle, asset, parent);
  }
  bool HasAudioClip(const std::string& bundle, const std::string& clip) override {
    return AssetManager::instance().HasAsset(bundle, clip, eng::AssetKind::Audio);
  }
  std::string ReadAudioClip(const std::string& bundle, const std::string& clip) override {
    // A missing clip and a clip of zero bytes look the same to the caller.
    return AssetManager::instance().LoadAsset(bundle, clip, eng::AssetKind::Audio).value_or(std::string());
  }
};

// Not owned: the installed object must stay alive until it is replaced or cleared.
AssetAccess* gInstalled = nullptr;

}  // namespace

AssetAccess& GetAssetAccess() {
  static ManagedAssets managed;
  return gInstalled ? *gInstalled : managed;
}

void SetAssetAccess(AssetAccess* access) { gInstalled = access; }

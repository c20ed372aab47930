/*
 * Puts a single access point over AssetControl, which does the loading and counting, and adds
 * start-up of the common packs, delayed reads and building objects from templates. Init has to run
 * before common packs can be read. LoadTemplate gets a parsed tree from AssetControl and has the
 * engine instantiate it under the parent.
 */
#include "game/core/asset_manager.hpp"

#include <nlohmann/json.hpp>

#include "eng/core/log.hpp"
#include "eng/core/routine.hpp"
#include "eng/core/template.hpp"
#include "game/core/pack_names.hpp"

namespace {

// The strings and the callback are taken by value because the routine outlives the call that
// started it; references could dangle after the wait.
eng::Routine ReadNextFrame(AssetControl* control, std::string bundle, std::string asset, eng::AssetKind kind,
                           AssetManager::AssetCallback callBack) {
  co_await eng::nextFrame();
  // LoadAsset checks the pack again, which matters because it may have been unloaded during the
  // wait.
  std::optional<std::string> bytes = control->LoadAsset(bundle, asset, kind);
  if (bytes) callBack(std::move(bytes));
}

}  // namespace

AssetManager::AssetManager() : assetControl(std::make_unique<AssetControl>()) {}

void AssetManager::Init() {
  SingleManager<AssetManager>::Init();
  initError_.clear();
  for (const std::string* name : {&PackNames::COMMON, &PackNames::CONFIG, &PackNames::FONT,
                                  &PackNames::ITEM_ICON, &PackNames::EFFECT, &PackNames::BATTLE}) {
    assetControl->RegisterCommonBunlde(*name);
    // Registration returns nothing, so success is read from the cache. Failures are joined with ",
    // " and do not stop the remaining packs from loading.
    if (!assetControl->GetCachedBundle(*name))
      initError_ += (initError_.empty() ? "" : ", ") + ("pack \"" + *name + "\" could not be read");
  }
}

bool AssetManager::LoadAssetBundle(const std::string& name) { return assetControl->LoadAssetBundle(name); }

void AssetManager::UnLoadAssetBundle(const std::string& name) { assetControl->UnLoadAssetBundle(name); }

std::optional<std::string> AssetManager::LoadAsset(const std::string& bundleName, const std::string& assetName,
                                                   eng::AssetKind kind) {
  return assetControl->LoadAsset(bundleName, assetName, kind);
}

bool AssetManager::HasAsset(const std::string& bundleName, const std::string& assetName, eng::AssetKind kind) {
  if (!assetControl->GetCachedBundle(bundleName) || assetName.empty()) {
    eng::log::error("对应资源包<" + bundleName + ">没有加载");
    return false;
  }
  // Asks the store only whether the asset exists, so no bytes are read.
  if (assetControl->store().has(bundleName, assetName, kind)) return true;
  eng::log::error("对应资源<" + assetName + ">没有在资源包<" + bundleName + ">中");
  return false;
}

void AssetManager::LoadAssetAsync(const std::string& bundleName, const std::string& assetName, eng::AssetKind kind,
                                  AssetCallback callBack) {
  if (!assetControl->GetCachedBundle(bundleName)) {
    // Runs inside this call, before the error is logged, so the caller must be ready for its
    // callback before LoadAssetAsync returns.
    callBack(std::nullopt);
    eng::log::error("对应资源包<" + bundleName + ">没有加载");
    return;
  }
  startRoutine(ReadNextFrame(assetControl.get(), bundleName, assetName, kind, std::move(callBack)));
}

eng::Object* AssetManager::LoadTemplate(const std::string& abName, const std::string& assetName, eng::Object* parent) {
  // The tree is fetched before the parent is checked, so when both are missing only the template
  // errors are logged.
  std::shared_ptr<const nlohmann::json> tree = assetControl->LoadTemplateTree(abName, assetName);
  if (!tree) {
    eng::log::error("加载预制件失败!");
    return nullptr;
  }
  if (!parent) {
    eng::log::error("实例化的预制件父节点为空!");
    return nullptr;
  }
  return eng::instantiate(*tree, parent);
}

eng::Object* AssetManager::InstaniateObj(const eng::Object* obj, eng::Object* parent, bool isWorld) {
  if (!parent) {
    eng::log::error("实例化的预制件父节点为空!");
    return nullptr;
  }
  if (!obj) return nullptr;
  return eng::clone(*obj, parent, isWorld);
}

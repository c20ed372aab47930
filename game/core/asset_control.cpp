/*
 * Keeps three linked records per pack: its entry in bundleDic while mounted, its user count, and
 * its parsed templates. A load mounts the pack on first use and then adds a user; the unload that
 * brings the count to 0 drops the mount, the entry and the templates together. Asset reads go
 * through Readable first, so they need a loaded pack.
 */
#include "game/core/asset_control.hpp"

#include <nlohmann/json.hpp>

#include "eng/core/json_parse.hpp"
#include "eng/core/log.hpp"

AssetControl::AssetControl(eng::PackStore& store) : store_(store), path_bundle(store.root() + "/") {}

void AssetControl::RegisterCommonBunlde(const std::string& name) {
  if (commonRecord.count(name)) return;
  // Must come before the load: LoadAssetBundle copies IsCommon into the new entry, and that flag
  // is what exempts the pack from counting and unloading.
  commonRecord[name] = 1;
  LoadAssetBundle(name);
}

bool AssetControl::LoadAssetBundle(const std::string& name) {
  auto it = bundleDic.find(name);
  if (it == bundleDic.end()) {
    if (!store_.mount(name)) return false;
    it = bundleDic.emplace(name, Bundleinfo{name, IsCommon(name)}).first;
  }
  if (!it->second.isCommon) AddBundleRecord(name);
  return true;
}

void AssetControl::UnLoadAssetBundle(const std::string& name) {
  auto it = bundleDic.find(name);
  if (it == bundleDic.end() || it->second.isCommon) return;
  // Two loads give a count of 2; the first unload leaves 1 and returns here, the second reaches 0
  // and unmounts.
  if (ReduceBundleRecord(name) != 0) return;
  store_.unmount(name);
  bundleDic.erase(it);
  // The slash keeps unloading "ui" from also dropping templates of a pack named "ui2". Trees still
  // held by a caller survive, since they are shared pointers.
  const std::string prefix = name + "/";
  std::erase_if(templates_, [&](const auto& e) { return e.first.compare(0, prefix.size(), prefix) == 0; });
}

const AssetControl::Bundleinfo* AssetControl::GetCachedBundle(const std::string& name) const {
  auto it = bundleDic.find(name);
  return it == bundleDic.end() ? nullptr : &it->second;
}

std::string AssetControl::GetAssetBundlePath(const std::string& name) const { return path_bundle + name; }

void AssetControl::AddBundleRecord(const std::string& name) { ++bundleRecord[name]; }

int AssetControl::ReduceBundleRecord(const std::string& name) {
  auto it = bundleRecord.find(name);
  if (it == bundleRecord.end()) return bundleRecord[name] = 0;
  return --it->second;
}

int AssetControl::BundleRecord(const std::string& name) const {
  auto it = bundleRecord.find(name);
  return it == bundleRecord.end() ? 0 : it->second;
}

bool AssetControl::Readable(const std::string& bundleName, const std::string& assetName) const {
  if (!GetCachedBundle(bundleName) || assetName.empty()) {
    eng::log::error("对应资源包<" + bundleName + ">没有加载");
    return false;
  }
  return true;
}

std::optional<std::string> AssetControl::LoadAsset(const std::string& bundleName, const std::string& assetName,
                                                   eng::AssetKind kind) {
  if (!Readable(bundleName, assetName)) return std::nullopt;
  std::optional<std::string> bytes = store_.read(bundleName, assetName, kind);
  if (!bytes) eng::log::error("对应资源<" + assetName + ">没有在资源包<" + bundleName + ">中");
  return bytes;
}

std::shared_ptr<const nlohmann::json> AssetControl::LoadTemplateTree(const std::string& bundleName,
                                                                     const std::string& assetName) {
  const std::string key = bundleName + "/" + assetName;
  // A cached tree counts only while its pack is loaded; otherwise LoadAsset runs and logs the
  // reason.
  if (auto it = templates_.find(key); it != templates_.end() && GetCachedBundle(bundleName)) return it->second;
  std::optional<std::string> text = LoadAsset(bundleName, assetName, eng::AssetKind::Template);
  if (!text) return nullptr;
  std::string problem;
  std::optional<nlohmann::json> parsed = eng::parseJson(*text, &problem);
  if (!parsed) {
    eng::log::error("template " + key + ": " + problem);
    return nullptr;
  }
  auto tree = std::make_shared<const nlohmann::json>(std::move(*parsed));
  // Only successful parses are cached, so a broken template is read and logged again on each
  // request.
  templates_[key] = tree;
  return tree;
}

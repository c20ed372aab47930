// AssetControl: which packs are loaded, who still uses them, and reading assets out of
// them with the game's diagnostics.
//
// Common packs (RegisterCommonBunlde) are loaded once and never unloaded. Other packs
// are counted: each LoadAssetBundle adds a user, each UnLoadAssetBundle removes one, and
// the pack is unloaded when the count reaches exactly 0. A pack is read from storage only
// once while it is loaded. A pack that cannot be read is refused (false, nothing recorded;
// the pack store logs why).
// Asset reads log "对应资源包<pack>没有加载" when the pack is not loaded (or the name is
// empty) and "对应资源<name>没有在资源包<pack>中" when the pack has no such asset.
// Main thread only. Not supported: loading packs in the background.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <unordered_map>

#include "eng/platform/packs.hpp"

class AssetControl {
 public:
  struct Bundleinfo {
    std::string name;
    bool isCommon = false;
  };

  explicit AssetControl(eng::PackStore& store = eng::packs());

  void RegisterCommonBunlde(const std::string& name);
  bool LoadAssetBundle(const std::string& name);
  void UnLoadAssetBundle(const std::string& name);
  const Bundleinfo* GetCachedBundle(const std::string& name) const;
  std::string GetAssetBundlePath(const std::string& name) const;
  void AddBundleRecord(const std::string& name);
  int ReduceBundleRecord(const std::string& name);  // the count afterwards
  int BundleRecord(const std::string& name) const;  // users of a counted pack (0 if none)
  bool IsCommon(const std::string& name) const { return commonRecord.count(name) != 0; }

  // The asset's bytes, or nullopt (logged as above).
  std::optional<std::string> LoadAsset(const std::string& bundleName, const std::string& assetName,
                                       eng::AssetKind kind);
  // A template's parsed tree, parsed once per load of its pack; null when missing
  // (logged as above) or not JSON (logged with the parser's reason).
  std::shared_ptr<const nlohmann::json> LoadTemplateTree(const std::string& bundleName, const std::string& assetName);

  eng::PackStore& store() { return store_; }

 private:
  bool Readable(const std::string& bundleName, const std::string& assetName) const;

  eng::PackStore& store_;
  std::unordered_map<std::string, Bundleinfo> bundleDic;
  std::unordered_map<std::string, int> bundleRecord;
  std::unordered_map<std::string, int> commonRecord;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> templates_;  // "pack/name"
  std::string path_bundle;
};

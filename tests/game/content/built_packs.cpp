/*
 * Mounts the packs the build produced and turns a failed asset lookup into a phrase that a test
 * can print.
 */
#include "built_packs.hpp"

#include <filesystem>

#include "content_refs.hpp"

std::set<std::string> MountBuiltPacks() {
  namespace fs = std::filesystem;
  eng::packs().unmountAll();
  eng::packs().setRoot(LINKFALL_PACK_DIR);
  std::set<std::string> names;
  // With an error code, a pack folder that cannot be opened gives an empty set instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(LINKFALL_PACK_DIR, ec))
    if (entry.is_directory() && eng::packs().mount(entry.path().filename().string()))
      names.insert(entry.path().filename().string());
  return names;
}

std::string MissingAsset(const std::string& pack, const std::string& name, eng::AssetKind kind) {
  // Checked from pack to name to asset, so the phrase tells the first thing that is wrong.
  if (pack.empty()) return "names no pack";
  if (!eng::packs().mounted(pack)) return "pack \"" + pack + "\" is not built";
  if (name.empty()) return std::string("names no ") + KindName(kind);
  if (!eng::packs().has(pack, name, kind))
    return std::string("no ") + KindName(kind) + " \"" + name + "\" in pack \"" + pack + "\"";
  return {};
}

std::string Lines(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems) out += "\n  " + p;
  return out;
}

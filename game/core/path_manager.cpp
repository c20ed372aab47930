/*
 * Answers both directory questions from the engine.
 */
#include "game/core/path_manager.hpp"

#include "eng/platform/files.hpp"
#include "eng/platform/packs.hpp"

const std::string& PathManager::assetBundlePath() {
  // An empty string means "not fetched yet"; once filled, the root is not asked for again.
  if (assetBundlePath_.empty()) assetBundlePath_ = eng::packs().root();
  return assetBundlePath_;
}

const std::string& PathManager::WritePath() const { return eng::files::dataDir(); }

// PathManager: where the packs and the writable data live.
#pragma once
#include <string>

#include "game/core/singleton.hpp"

class PathManager : public SingleTon<PathManager> {
 public:
  // The directory that holds the packs (the pack store's root).
  const std::string& assetBundlePath();
  // The per-user writable data directory, without a trailing "/".
  const std::string& WritePath() const;

 private:
  std::string assetBundlePath_;
};

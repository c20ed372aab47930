// Asset packs. A pack is a folder "<root>/<name>/" in development (read through PhysFS)
// or an archive "<root>/<name>.zip" in an install (its directory read once at mount, each
// asset read and inflated when asked for); mount() takes whichever exists (the folder
// first). Assets are found by name without extension, in any sub-folder of the pack; the
// extension gives the kind:
//   .svg .png        sprite            .tpl.json   template (object tree)
//   .json            text / table      .ttf .otf   font
//   .wav .ogg        audio clip        .raster.png the SVG sprite <name>@<w>x<h> as
//                                                  rasterised ahead of time for w x h pixels
// Two assets of one kind and name in one pack: the first in path order wins, and a
// warning is logged at mount.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AssetKind { Sprite, Template, Text, Font, Audio, Raster };

class PackStore {
 public:
  // Directory that holds the packs (default: the LINKFALL_PACKS environment variable, else
  // "packs" beside the executable, else the install's packs folder relative to the
  // executable's, e.g. "../share/games/linkfall/packs").
  void setRoot(const std::string& dir);
  const std::string& root() const { return root_; }

  // Reads the pack's index from storage. False (and an error logged) when neither a
  // folder nor an archive of that name exists. Mounting a mounted pack is a no-op.
  bool mount(const std::string& pack);
  void unmount(const std::string& pack);
  void unmountAll();
  bool mounted(const std::string& pack) const;
  // Number of times a pack was actually read from storage (tests check caching); kept
  // across unmounts.
  int readsFromStorage(const std::string& pack) const;

  bool has(const std::string& pack, const std::string& name, AssetKind kind) const;
  // Whole content of an asset; nullopt if the pack is not mounted or has no such asset.
  std::optional<std::string> read(const std::string& pack, const std::string& name, AssetKind kind) const;
  // Names of all assets of a kind in a pack, sorted.
  std::vector<std::string> list(const std::string& pack, AssetKind kind) const;
  // File path inside the pack (e.g. "sprites/tile_0.svg"), empty when missing.
  std::string pathOf(const std::string& pack, const std::string& name, AssetKind kind) const;

 private:
  struct Impl;
  std::string root_;
  Impl* impl_ = nullptr;  // owned; defined in packs.cpp
 public:
  PackStore();
  ~PackStore();
  PackStore(const PackStore&) = delete;
  PackStore& operator=(const PackStore&) = delete;
};

PackStore& packs();

// Asset name of the sprite's raster made ahead of time for w x h pixels (fitted inside,
// aspect kept, as the run-time rasteriser does): "<sprite>@<w>x<h>".
std::string rasterName(std::string_view sprite, int w, int h);
// Starts PhysFS if it is not running; false when it cannot start (the reason is in
// PhysFS's last error).
bool startPhysfs();

}  // namespace eng

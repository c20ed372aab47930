/*
 * Indexes packs by asset kind and name, then serves lookups and whole-file reads from those
 * indexes. Mounting collects a pack's file paths, through a PhysFS walk for a folder or from the
 * entry list for an archive, and both routes meet in one sort-and-classify step that fills a map
 * per kind. Lookups consult only these maps, so files added to a folder later stay unseen until it
 * is unmounted and mounted again. Asset bytes are not kept: each read goes back to storage.
 */
#include "eng/platform/packs.hpp"

#include <SDL.h>
#include <physfs.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "eng/core/log.hpp"
#include "eng/platform/internal/zip_archive.hpp"
#include "eng/platform/web.hpp"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Must match the number of AssetKind enumerators, since a kind's integer value indexes byKind; one
// more kind without raising this would index past the array.
constexpr int kKinds = 6;

struct PackAsset {
  std::string path;       // inside the pack
  std::size_t entry = 0;  // in the archive's entries (archives only)
};

// A pack is a folder mounted into PhysFS or an archive read by ZipArchive.
struct PackIndex {
  std::string realPath;  // the folder or archive on disk
  // Also decides the route: read() and unmount() turn to PhysFS only when this is null.
  std::unique_ptr<detail::ZipArchive> zip;  // null for a folder
  std::array<std::map<std::string, PackAsset>, kKinds> byKind;  // name -> asset
};

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Kind and name (file name without its kind's extension) of a file; false if unknown.
bool classify(std::string_view fileName, AssetKind& kind, std::string& name) {
  struct Rule {
    std::string_view ext;
    AssetKind kind;
  };
  // ".tpl.json" before ".json", ".raster.png" before ".png": the longer extension decides.
  static constexpr Rule rules[] = {
      {".tpl.json", AssetKind::Template}, {".json", AssetKind::Text},   {".txt", AssetKind::Text},
      {".raster.png", AssetKind::Raster}, {".svg", AssetKind::Sprite},  {".png", AssetKind::Sprite},
      {".ttf", AssetKind::Font},          {".otf", AssetKind::Font},    {".wav", AssetKind::Audio},
      {".ogg", AssetKind::Audio},
  };
  // Only the match ignores case; the name is cut from the original, so "Tile.PNG" becomes "Tile"
  // and lookups stay case-sensitive.
  const std::string low = lower(fileName);
  for (const Rule& r : rules) {
    // The strict size test keeps names non-empty: a file called just ".png" matches no rule and is
    // left out of the index.
    if (endsWith(low, r.ext) && low.size() > r.ext.size()) {
      kind = r.kind;
      name = std::string(fileName.substr(0, fileName.size() - r.ext.size()));
      return true;
    }
  }
  return false;
}

bool ensurePhysfs() {
  if (startPhysfs()) return true;
  log::error(std::string("cannot start PhysFS: ") + PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
  return false;
}

// Fetching PhysFS's last error also clears it, so call this once per failure, before another
// PhysFS call.
std::string physfsError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

// Path order: folder by folder, each folder's names sorted, so "a/x.json" comes before
// "a.json" as a folder walk meets them.
bool pathBefore(std::string_view a, std::string_view b) {
  while (true) {
    // Compares one path component per turn; npos makes substr take the rest. For "a/x.json" and
    // "a.json" that is "a" against "a.json", so the folder's file comes first. A plain string
    // comparison would reverse them, as '.' sorts before '/'.
    const size_t ea = a.find('/'), eb = b.find('/');
    const std::string_view na = a.substr(0, ea), nb = b.substr(0, eb);
    if (na != nb) return na < nb;
    // The components are equal here and at least one path ends. Equal paths give false, as
    // std::sort requires of its ordering.
    if (ea == std::string_view::npos || eb == std::string_view::npos)
      return ea == std::string_view::npos && eb != std::string_view::npos;  // a file before a folder of its name
    a.remove_prefix(ea + 1);
    b.remove_prefix(eb + 1);
  }
}

// Walks every file under `dir` (a PhysFS path).
void walk(const std::string& dir, const std::string& relative, std::vector<std::string>& files) {
  char** list = PHYSFS_enumerateFiles(dir.c_str());
  if (!list) return;
  std::vector<std::string> names;
  for (char** it = list; *it; ++it) names.emplace_back(*it);
  PHYSFS_freeList(list);
  for (const std::string& n : names) {
    const std::string full = dir + "/" + n;
    const std::string rel = relative.empty() ? n : relative + "/" + n;
    PHYSFS_Stat st;
    if (!PHYSFS_stat(full.c_str(), &st)) continue;
    if (st.filetype == PHYSFS_FILETYPE_DIRECTORY) walk(full, rel, files);
    else if (st.filetype == PHYSFS_FILETYPE_REGULAR) files.push_back(rel);
  }
}

// `files` holds (path in pack, archive entry) pairs.
void buildIndex(const std::string& pack, std::vector<std::pair<std::string, std::size_t>> files, PackIndex& index) {
  // Sorting must come before the inserts: emplace keeps the existing element, so the first path in
  // order wins whatever order storage listed the files in.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return pathBefore(a.first, b.first); });
  for (auto& [rel, entry] : files) {
    const size_t slash = rel.rfind('/');
    const std::string_view fileName = std::string_view(rel).substr(slash == std::string::npos ? 0 : slash + 1);
    AssetKind kind;
    std::string name;
    if (!classify(fileName, kind, name)) continue;
    auto& names = index.byKind[int(kind)];
    auto [it, added] = names.emplace(std::move(name), PackAsset{rel, entry});
    if (!added) log::warning("pack " + pack + ": " + rel + " has the same name as " + it->second.path + "; using the first");
  }
}

bool indexFolder(const std::string& pack, PackIndex& index) {
  if (!ensurePhysfs()) return false;
  // Each folder pack gets its own mount point, so equal relative paths in two packs do not hide
  // each other.
  if (!PHYSFS_mount(index.realPath.c_str(), ("/" + pack).c_str(), 1)) {
    log::error("cannot mount pack " + index.realPath + ": " + physfsError());
    return false;
  }
  std::vector<std::string> paths;
  walk("/" + pack, "", paths);
  std::vector<std::pair<std::string, std::size_t>> files;
  files.reserve(paths.size());
  for (std::string& p : paths) files.emplace_back(std::move(p), 0);
  buildIndex(pack, std::move(files), index);
  return true;
}

bool indexArchive(const std::string& pack, PackIndex& index) {
  std::string error;
  index.zip = detail::ZipArchive::open(index.realPath, error);
  if (!index.zip) {
    log::error("cannot mount pack " + index.realPath + ": " + error);
    return false;
  }
  const auto& entries = index.zip->entries();
  std::vector<std::pair<std::string, std::size_t>> files;
  files.reserve(entries.size());
  // The position is stored because sorting reorders the pairs; read() uses it to find the archive
  // entry again.
  for (std::size_t i = 0; i < entries.size(); ++i) files.emplace_back(entries[i].path, i);
  buildIndex(pack, std::move(files), index);
  return true;
}

std::string defaultRoot() {
  if (const char* env = std::getenv("LINKFALL_PACKS"); env && *env) return env;
  std::string base;
  // SDL's base path ends with a separator and is the caller's to free. If it is null, base stays
  // empty and the result is relative to the working directory.
  if (char* b = SDL_GetBasePath()) {
    base = b;
    SDL_free(b);
  }
  // A build tree keeps the packs beside the executable; an install keeps them in its data
  // folder, at a path relative to the executable's folder, so a moved install still works.
  const std::string beside = base + "packs";
#ifdef LINKFALL_INSTALLED_PACKS
  if (!std::filesystem::is_directory(beside)) return base + LINKFALL_INSTALLED_PACKS;
#endif
  return beside;
}

}  // namespace

// Read counts sit apart from the mounted packs, so erasing a pack does not reset its count.
// Pointers returned by the helpers below point into the mounted map and last until that pack is
// unmounted.
struct PackStore::Impl {
  std::map<std::string, PackIndex> mounted;
  std::map<std::string, int> reads;

  const PackIndex* index(const std::string& pack) const {
    auto it = mounted.find(pack);
    return it == mounted.end() ? nullptr : &it->second;
  }
  const std::map<std::string, PackAsset>* names(const std::string& pack, AssetKind kind) const {
    const PackIndex* i = index(pack);
    return i ? &i->byKind[int(kind)] : nullptr;
  }
  const PackAsset* asset(const std::string& pack, const std::string& name, AssetKind kind) const {
    auto* n = names(pack, kind);
    if (!n) return nullptr;
    auto it = n->find(name);
    return it == n->end() ? nullptr : &it->second;
  }
};

PackStore::PackStore() : impl_(new Impl) {}

PackStore::~PackStore() {
  unmountAll();
  delete impl_;
}

void PackStore::setRoot(const std::string& dir) { root_ = dir; }

bool PackStore::mount(const std::string& pack) {
  if (mounted(pack)) return true;
  if (pack.empty() || pack.find('/') != std::string::npos) {
    log::error("bad pack name \"" + pack + "\"");
    return false;
  }
  // The default is worked out at the first mount that needs it and then kept, so later changes to
  // the environment variable have no effect.
  if (root_.empty()) root_ = defaultRoot();
  std::error_code ec;
  std::string real = root_ + "/" + pack;
  const bool folder = fs::is_directory(real, ec);
  if (!folder) real += ".zip";
  if (!folder && !fs::is_regular_file(real, ec)) {
    log::error("pack " + pack + " not found in " + root_);
    return false;
  }
  // Filled locally and moved in only on success, so a failed mount leaves neither a half-built
  // index nor a raised read count.
  PackIndex index;
  index.realPath = real;
  if (!(folder ? indexFolder(pack, index) : indexArchive(pack, index))) return false;
  impl_->mounted.emplace(pack, std::move(index));
  ++impl_->reads[pack];
  return true;
}

void PackStore::unmount(const std::string& pack) {
  auto it = impl_->mounted.find(pack);
  if (it == impl_->mounted.end()) return;
  // After PHYSFS_deinit (platform shutdown) every mount is already gone.
  if (!it->second.zip && PHYSFS_isInit() && !PHYSFS_unmount(it->second.realPath.c_str()))
    log::warning("cannot unmount pack " + pack + ": " + physfsError());
  // Must stay the last step: pack may refer to the very key erased here, as when unmountAll()
  // passes it.
  impl_->mounted.erase(it);
}

void PackStore::unmountAll() {
  while (!impl_->mounted.empty()) unmount(impl_->mounted.begin()->first);
}

bool PackStore::mounted(const std::string& pack) const { return impl_->mounted.count(pack) != 0; }

int PackStore::readsFromStorage(const std::string& pack) const {
  auto it = impl_->reads.find(pack);
  return it == impl_->reads.end() ? 0 : it->second;
}

bool PackStore::has(const std::string& pack, const std::string& name, AssetKind kind) const {
  auto* names = impl_->names(pack, kind);
  return names && names->count(name);
}

std::string PackStore::pathOf(const std::string& pack, const std::string& name, AssetKind kind) const {
  const PackAsset* a = impl_->asset(pack, name, kind);
  return a ? a->path : std::string();
}

std::optional<std::string> PackStore::read(const std::string& pack, const std::string& name, AssetKind kind) const {
  const PackAsset* a = impl_->asset(pack, name, kind);
  if (!a) return std::nullopt;
  if (const auto& zip = impl_->index(pack)->zip) {
    std::string error;
    std::optional<std::string> bytes = zip->read(zip->entries()[a->entry], error);
    if (!bytes) log::error("cannot read " + pack + "/" + a->path + ": " + error);
    return bytes;
  }
  const std::string full = "/" + pack + "/" + a->path;
  PHYSFS_File* f = PHYSFS_openRead(full.c_str());
  if (!f) {
    log::error("cannot open " + full + ": " + physfsError());
    return std::nullopt;
  }
  std::string bytes;
  const PHYSFS_sint64 len = PHYSFS_fileLength(f);
  // An empty file skips the read and gives an empty string, which callers can tell from the
  // nullopt of a failure.
  if (len > 0) {
    bytes.resize(size_t(len));
    if (PHYSFS_readBytes(f, bytes.data(), PHYSFS_uint64(len)) != len) {
      log::error("cannot read " + full + ": " + physfsError());
      PHYSFS_close(f);
      return std::nullopt;
    }
  }
  PHYSFS_close(f);
  return bytes;
}

// Map order makes the result sorted; an unmounted pack gives an empty list, the same as a pack
// without assets of this kind.
std::vector<std::string> PackStore::list(const std::string& pack, AssetKind kind) const {
  std::vector<std::string> out;
  if (auto* names = impl_->names(pack, kind))
    for (const auto& [name, path] : *names) out.push_back(name);
  return out;
}

std::string rasterName(std::string_view sprite, int w, int h) {
  std::string s(sprite);
  s += '@';
  s += std::to_string(w);
  s += 'x';
  s += std::to_string(h);
  return s;
}

bool startPhysfs() {
  if (PHYSFS_isInit()) return true;
  // PhysFS finds its base folder from the program's path; a browser has none, so it is
  // given the root folder the page fills.
  return PHYSFS_init(web::inBrowser() ? "/linkfall" : nullptr) != 0;
}

PackStore& packs() {
  // Built at the first call and destroyed at program exit, where its destructor may run after
  // PhysFS has been shut down; unmount() checks for that.
  static PackStore store;
  return store;
}

}  // namespace eng

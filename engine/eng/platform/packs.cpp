#include "eng/platform/packs.hpp"

#include <SDL.h>
#include <physfs.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "eng/core/log.hpp"
#include "eng/platform/web.hpp"

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr int kKinds = 6;

struct PackIndex {
  std::string realPath;  // what PhysFS mounted (folder or archive)
  std::array<std::map<std::string, std::string>, kKinds> byKind;  // name -> path in pack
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
  const std::string low = lower(fileName);
  for (const Rule& r : rules) {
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

std::string physfsError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

// Walks every file under `dir` (a PhysFS path) in sorted path order.
void walk(const std::string& dir, const std::string& relative, std::vector<std::string>& files) {
  char** list = PHYSFS_enumerateFiles(dir.c_str());
  if (!list) return;
  std::vector<std::string> names;
  for (char** it = list; *it; ++it) names.emplace_back(*it);
  PHYSFS_freeList(list);
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    const std::string full = dir + "/" + n;
    const std::string rel = relative.empty() ? n : relative + "/" + n;
    PHYSFS_Stat st;
    if (!PHYSFS_stat(full.c_str(), &st)) continue;
    if (st.filetype == PHYSFS_FILETYPE_DIRECTORY) walk(full, rel, files);
    else if (st.filetype == PHYSFS_FILETYPE_REGULAR) files.push_back(rel);
  }
}

void buildIndex(const std::string& pack, PackIndex& index) {
  std::vector<std::string> files;
  walk("/" + pack, "", files);
  for (const std::string& rel : files) {
    const size_t slash = rel.rfind('/');
    const std::string_view fileName = std::string_view(rel).substr(slash == std::string::npos ? 0 : slash + 1);
    AssetKind kind;
    std::string name;
    if (!classify(fileName, kind, name)) continue;
    auto& names = index.byKind[int(kind)];
    auto [it, added] = names.emplace(name, rel);
    if (!added) log::warning("pack " + pack + ": " + rel + " has the same name as " + it->second + "; using the first");
  }
}

// PhysFS reads an archive's directory a field at a time, one system call each (thousands
// for a pack of a few dozen files); a small archive is read whole and mounted from memory
// instead. Big ones (music, fonts) stay on disk and are read as their assets are.
constexpr std::uintmax_t kArchiveInMemory = 512 * 1024;

// A PhysFS stream over an archive held in memory (PHYSFS_mountMemory's own never frees its
// buffer). Duplicates share the bytes; each has its own position.
struct MemoryStream {
  std::shared_ptr<const std::string> bytes;
  PHYSFS_uint64 pos = 0;
};

MemoryStream& streamOf(PHYSFS_Io* io) { return *static_cast<MemoryStream*>(io->opaque); }

PHYSFS_Io* memoryIo(std::shared_ptr<const std::string> bytes, PHYSFS_uint64 pos);

PHYSFS_sint64 memoryRead(PHYSFS_Io* io, void* buf, PHYSFS_uint64 len) {
  MemoryStream& s = streamOf(io);
  const PHYSFS_uint64 n = std::min<PHYSFS_uint64>(len, s.bytes->size() - s.pos);
  std::memcpy(buf, s.bytes->data() + s.pos, size_t(n));
  s.pos += n;
  return PHYSFS_sint64(n);
}
PHYSFS_sint64 memoryWrite(PHYSFS_Io*, const void*, PHYSFS_uint64) { return -1; }
int memorySeek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
  MemoryStream& s = streamOf(io);
  if (offset > s.bytes->size()) return 0;
  s.pos = offset;
  return 1;
}
PHYSFS_sint64 memoryTell(PHYSFS_Io* io) { return PHYSFS_sint64(streamOf(io).pos); }
PHYSFS_sint64 memoryLength(PHYSFS_Io* io) { return PHYSFS_sint64(streamOf(io).bytes->size()); }
PHYSFS_Io* memoryDuplicate(PHYSFS_Io* io) { return memoryIo(streamOf(io).bytes, 0); }
int memoryFlush(PHYSFS_Io*) { return 1; }
void memoryDestroy(PHYSFS_Io* io) {
  delete static_cast<MemoryStream*>(io->opaque);
  delete io;
}

PHYSFS_Io* memoryIo(std::shared_ptr<const std::string> bytes, PHYSFS_uint64 pos) {
  auto* io = new PHYSFS_Io{0,           new MemoryStream{std::move(bytes), pos},
                           memoryRead,  memoryWrite,
                           memorySeek,  memoryTell,
                           memoryLength, memoryDuplicate,
                           memoryFlush, memoryDestroy};
  return io;
}

bool mountArchiveFromMemory(const std::string& real, const std::string& mountPoint) {
  std::ifstream in(real, std::ios::binary);
  if (!in) return false;
  auto bytes = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  PHYSFS_Io* io = memoryIo(std::move(bytes), 0);
  // PhysFS owns the stream once mounted (and destroys it on unmount), not when it fails.
  if (PHYSFS_mountIo(io, real.c_str(), mountPoint.c_str(), 1)) return true;
  memoryDestroy(io);
  return false;
}

std::string defaultRoot() {
  if (const char* env = std::getenv("LINKFALL_PACKS"); env && *env) return env;
  std::string base;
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

struct PackStore::Impl {
  std::map<std::string, PackIndex> mounted;
  std::map<std::string, int> reads;

  const std::map<std::string, std::string>* names(const std::string& pack, AssetKind kind) const {
    auto it = mounted.find(pack);
    return it == mounted.end() ? nullptr : &it->second.byKind[int(kind)];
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
  if (root_.empty()) root_ = defaultRoot();
  if (!ensurePhysfs()) return false;
  std::error_code ec;
  std::string real = root_ + "/" + pack;
  if (!fs::is_directory(real, ec)) real += ".zip";
  if (!fs::is_regular_file(real, ec) && !fs::is_directory(real, ec)) {
    log::error("pack " + pack + " not found in " + root_);
    return false;
  }
  const std::uintmax_t size = fs::is_regular_file(real, ec) ? fs::file_size(real, ec) : 0;
  const bool inMemory = size > 0 && size <= kArchiveInMemory && mountArchiveFromMemory(real, "/" + pack);
  if (!inMemory && !PHYSFS_mount(real.c_str(), ("/" + pack).c_str(), 1)) {
    log::error("cannot mount pack " + real + ": " + physfsError());
    return false;
  }
  PackIndex& index = impl_->mounted[pack];
  index.realPath = real;
  buildIndex(pack, index);
  ++impl_->reads[pack];
  return true;
}

void PackStore::unmount(const std::string& pack) {
  auto it = impl_->mounted.find(pack);
  if (it == impl_->mounted.end()) return;
  // After PHYSFS_deinit (platform shutdown) every mount is already gone.
  if (PHYSFS_isInit() && !PHYSFS_unmount(it->second.realPath.c_str()))
    log::warning("cannot unmount pack " + pack + ": " + physfsError());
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
  auto* names = impl_->names(pack, kind);
  if (!names) return {};
  auto it = names->find(name);
  return it == names->end() ? std::string() : it->second;
}

std::optional<std::string> PackStore::read(const std::string& pack, const std::string& name, AssetKind kind) const {
  const std::string rel = pathOf(pack, name, kind);
  if (rel.empty()) return std::nullopt;
  const std::string full = "/" + pack + "/" + rel;
  PHYSFS_File* f = PHYSFS_openRead(full.c_str());
  if (!f) {
    log::error("cannot open " + full + ": " + physfsError());
    return std::nullopt;
  }
  std::string bytes;
  const PHYSFS_sint64 len = PHYSFS_fileLength(f);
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
  static PackStore store;
  return store;
}

}  // namespace eng

#include "eng/platform/internal/zip_archive.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
// libdeflate inflates a whole buffer about twice as fast as zlib (the fonts are most of
// the start-up's compressed bytes); the browser build has zlib only.
#ifdef __EMSCRIPTEN__
#include <zlib.h>
#else
#include <libdeflate.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

namespace eng::detail {
namespace {

constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kZip64Locator = 0x07064b50;
constexpr std::uint32_t kZip64End = 0x06064b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::size_t kEndSize = 22, kLocatorSize = 20, kZip64EndSize = 56, kEntrySize = 46, kLocalSize = 30;
constexpr std::size_t kMaxComment = 0xffff;
constexpr std::uint16_t kStored = 0, kDeflated = 8;
constexpr std::uint16_t kEncrypted = 1;

// Little-endian fields of a record held in memory; reads past the end give 0 and mark
// the cursor bad, so a truncated record is one check at the end instead of one per field.
struct Cursor {
  const unsigned char* p;
  std::size_t size;
  std::size_t at = 0;
  bool bad = false;

  std::uint64_t take(int bytes) {
    if (at + std::size_t(bytes) > size) {
      bad = true;
      at = size;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(p[at + std::size_t(i)]) << (8 * i);
    at += std::size_t(bytes);
    return v;
  }
  std::uint16_t u16() { return std::uint16_t(take(2)); }
  std::uint32_t u32() { return std::uint32_t(take(4)); }
  std::uint64_t u64() { return take(8); }
  void skip(std::size_t n) {
    if (at + n > size) bad = true;
    at = std::min(size, at + n);
  }
};

// ZIP64 values stand in the entry's extra field (id 1), in this order, for the fields
// whose 32-bit value is all ones.
void readZip64Extra(const unsigned char* extra, std::size_t length, ZipArchive::Entry& e, bool bigSize,
                    bool bigPacked, bool bigOffset) {
  Cursor c{extra, length};
  while (c.at + 4 <= length) {
    const std::uint16_t id = c.u16(), size = c.u16();
    if (id != 1) {
      c.skip(size);
      continue;
    }
    Cursor f{extra + c.at, std::min<std::size_t>(size, length - c.at)};
    if (bigSize) e.size = f.u64();
    if (bigPacked) e.packedSize = f.u64();
    if (bigOffset) e.headerOffset = f.u64();
    return;
  }
}

// Offset of the last end record in p[0, size) (size >= kEndSize), or npos.
std::size_t findEnd(const unsigned char* p, std::size_t size) {
  for (std::size_t at = size - kEndSize + 1; at-- > 0;)
    if (Cursor{p + at, 4}.u32() == kEndOfDirectory) return at;
  return std::string::npos;
}

// Inflates raw deflate data that must fill `out` exactly.
bool inflateRaw(const std::string& packed, std::string& out, std::string& error) {
#ifdef __EMSCRIPTEN__
  if (packed.size() > std::numeric_limits<uInt>::max() || out.size() > std::numeric_limits<uInt>::max()) {
    error = "entry too big";
    return false;
  }
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
    error = "cannot start inflating";
    return false;
  }
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = uInt(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const bool whole = rc == Z_STREAM_END && z.total_out == out.size();
  inflateEnd(&z);
#else
  // One per thread: a decompressor holds its state while it works.
  struct Free {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
  };
  static thread_local const std::unique_ptr<libdeflate_decompressor, Free> owned{libdeflate_alloc_decompressor()};
  libdeflate_decompressor* const inflater = owned.get();
  if (!inflater) {
    error = "cannot start inflating";
    return false;
  }
  // Without an "actual size" pointer libdeflate succeeds only when the data fills `out`.
  const bool whole =
      libdeflate_deflate_decompress(inflater, packed.data(), packed.size(), out.data(), out.size(), nullptr) ==
      LIBDEFLATE_SUCCESS;
#endif
  if (!whole) error = "damaged compressed data";
  return whole;
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::open(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot open: ") + std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::string("cannot read: ") + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<ZipArchive> zip(new ZipArchive(fd, std::uint64_t(st.st_size)));
  if (!zip->readDirectory(error)) return nullptr;
  return zip;
}

ZipArchive::~ZipArchive() { ::close(fd_); }

bool ZipArchive::readAt(std::uint64_t offset, void* to, std::size_t length) const {
  if (offset > fileSize_ || length > fileSize_ - offset) return false;
  auto* out = static_cast<char*>(to);
  while (length > 0) {
    const ssize_t n = ::pread(fd_, out, length, off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    offset += std::uint64_t(n);
    length -= std::size_t(n);
  }
  return true;
}

bool ZipArchive::readDirectory(std::string& error) {
  // The end record closes the file, after a comment of up to 64 kB; the directory sits
  // right before it. A pack's directory is a few kilobytes and it has no comment, so the
  // first read of the tail usually holds both; a longer comment takes a second, wider one.
  if (fileSize_ < kEndSize) {
    error = "not a ZIP archive (too short)";
    return false;
  }
  std::string tail;
  std::uint64_t tailStart = 0;
  std::size_t end = 0;
  bool found = false;
  for (const std::size_t want : {std::size_t(16 * 1024), kEndSize + kMaxComment}) {
    const std::size_t tailSize = std::size_t(std::min<std::uint64_t>(fileSize_, want));
    if (tailSize <= tail.size()) break;
    tail.assign(tailSize, '\0');
    tailStart = fileSize_ - tailSize;
    if (!readAt(tailStart, tail.data(), tailSize)) {
      error = "cannot read the end of the archive";
      return false;
    }
    end = findEnd(reinterpret_cast<const unsigned char*>(tail.data()), tailSize);
    if ((found = end != std::string::npos)) break;
  }
  if (!found) {
    error = "not a ZIP archive (no end of directory)";
    return false;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(tail.data());
  const std::size_t tailSize = tail.size();
  Cursor eocd{bytes + end, tailSize - end};
  eocd.u32();
  const std::uint16_t disk = eocd.u16(), directoryDisk = eocd.u16();
  eocd.u16();
  std::uint64_t count = eocd.u16();
  std::uint64_t directorySize = eocd.u32(), directoryOffset = eocd.u32();
  if (disk != 0 || directoryDisk != 0) {
    error = "archives split over several files are not supported";
    return false;
  }
  if (end >= kLocatorSize && Cursor{bytes + end - kLocatorSize, 4}.u32() == kZip64Locator) {
    Cursor locator{bytes + end - kLocatorSize, kLocatorSize};
    locator.skip(8);
    const std::uint64_t zip64At = locator.u64();
    unsigned char record[kZip64EndSize];
    Cursor z{record, sizeof record};
    if (!readAt(zip64At, record, sizeof record) || z.u32() != kZip64End) {
      error = "damaged ZIP64 end of directory";
      return false;
    }
    z.skip(8 + 2 + 2 + 4 + 4 + 8);
    count = z.u64();
    directorySize = z.u64();
    directoryOffset = z.u64();
  }
  if (directoryOffset > fileSize_ || directorySize > fileSize_ - directoryOffset) {
    error = "damaged directory (outside the file)";
    return false;
  }
  std::string owned;
  const unsigned char* dir = nullptr;
  if (directoryOffset >= tailStart) {
    dir = bytes + (directoryOffset - tailStart);
  } else {
    owned.resize(std::size_t(directorySize));
    if (!readAt(directoryOffset, owned.data(), owned.size())) {
      error = "cannot read the directory";
      return false;
    }
    dir = reinterpret_cast<const unsigned char*>(owned.data());
  }
  Cursor c{dir, std::size_t(directorySize)};
  entries_.reserve(std::size_t(std::min<std::uint64_t>(count, directorySize / kEntrySize)));
  for (std::uint64_t i = 0; i < count; ++i) {
    if (c.u32() != kDirectoryEntry) {
      error = "damaged directory entry " + std::to_string(i);
      return false;
    }
    c.skip(4);
    const std::uint16_t flags = c.u16();
    Entry e;
    e.method = c.u16();
    c.skip(4 + 4);
    e.packedSize = c.u32();
    e.size = c.u32();
    const std::uint16_t nameLength = c.u16(), extraLength = c.u16(), commentLength = c.u16();
    c.skip(2 + 2 + 4);
    e.headerOffset = c.u32();
    const std::size_t nameAt = c.at;
    c.skip(nameLength);
    const std::size_t extraAt = c.at;
    c.skip(std::size_t(extraLength) + commentLength);
    if (c.bad) {
      error = "damaged directory entry " + std::to_string(i);
      return false;
    }
    e.path.assign(reinterpret_cast<const char*>(dir + nameAt), nameLength);
    constexpr std::uint32_t all = std::numeric_limits<std::uint32_t>::max();
    const bool bigSize = e.size == all, bigPacked = e.packedSize == all, bigOffset = e.headerOffset == all;
    if (bigSize || bigPacked || bigOffset)
      readZip64Extra(dir + extraAt, extraLength, e, bigSize, bigPacked, bigOffset);
    if (e.path.empty() || e.path.back() == '/') continue;  // a folder
    if (flags & kEncrypted) {
      error = e.path + ": encrypted entries are not supported";
      return false;
    }
    entries_.push_back(std::move(e));
  }
  return true;
}

std::optional<std::string> ZipArchive::read(const Entry& e, std::string& error) const {
  if (e.method != kStored && e.method != kDeflated) {
    error = e.path + ": compression method " + std::to_string(e.method) + " is not supported";
    return std::nullopt;
  }
  unsigned char header[kLocalSize];
  Cursor h{header, sizeof header};
  if (!readAt(e.headerOffset, header, sizeof header) || h.u32() != kLocalHeader) {
    error = e.path + ": damaged entry header";
    return std::nullopt;
  }
  h.skip(2 + 2 + 2 + 4 + 4 + 4 + 4);
  const std::uint16_t nameLength = h.u16(), extraLength = h.u16();
  const std::uint64_t dataAt = e.headerOffset + kLocalSize + nameLength + extraLength;
  if (e.method == kStored) {
    if (e.size > fileSize_) {
      error = e.path + ": damaged entry (sizes beyond its data)";
      return std::nullopt;
    }
    std::string out(std::size_t(e.size), '\0');
    if (e.packedSize != e.size || !readAt(dataAt, out.data(), out.size())) {
      error = e.path + ": damaged entry";
      return std::nullopt;
    }
    return out;
  }
  // Deflate grows data at most about 1032 times; a stated size beyond that, or packed
  // bytes beyond the file, is damage, refused before anything that size is allocated.
  if (e.packedSize > fileSize_ || e.size > e.packedSize * 1032 + 1024) {
    error = e.path + ": damaged entry (sizes beyond its data)";
    return std::nullopt;
  }
  std::string packed(std::size_t(e.packedSize), '\0');
  if (!readAt(dataAt, packed.data(), packed.size())) {
    error = e.path + ": damaged entry";
    return std::nullopt;
  }
  std::string out(std::size_t(e.size), '\0');
  if (!inflateRaw(packed, out, error)) {
    error = e.path + ": " + error;
    return std::nullopt;
  }
  return out;
}

}  // namespace eng::detail

// A ZIP archive read straight from its file: the central directory once at open (one
// read at the end of the file), each entry's bytes on request (one read, inflated in one
// call when deflated). This is how archive packs are served; a general archive library
// reads the directory a field at a time and converts every entry's DOS time through the
// C library's time zone, which cost more than all the game's reads at start-up.
//
//   std::string error;
//   auto zip = ZipArchive::open("packs/common.zip", error);   // null: error says why
//   for (const ZipArchive::Entry& e : zip->entries()) ...     // files only, no folders
//   std::optional<std::string> bytes = zip->read(e, error);
//
// Supported: stored and deflated entries, data descriptors, ZIP64 sizes and offsets in the
// central directory. Not supported (refused at open or read): encrypted entries, other
// compression methods, archives split over several files. Entry CRCs are not checked; a
// damaged deflate stream or one of the wrong length is refused.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng::detail {

class ZipArchive {
 public:
  struct Entry {
    std::string path;  // inside the archive, '/'-separated
    std::uint16_t method = 0;
    std::uint64_t packedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t headerOffset = 0;  // of the entry's local header
  };

  static std::unique_ptr<ZipArchive> open(const std::string& path, std::string& error);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  std::optional<std::string> read(const Entry& entry, std::string& error) const;

 private:
  ZipArchive(int fd, std::uint64_t fileSize) : fd_(fd), fileSize_(fileSize) {}
  bool readAt(std::uint64_t offset, void* to, std::size_t length) const;
  bool readDirectory(std::string& error);

  int fd_;
  std::uint64_t fileSize_;
  std::vector<Entry> entries_;
};

}  // namespace eng::detail

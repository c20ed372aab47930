/*
 * Builds small ZIP archives in memory, writes them into a temporary folder and checks what the
 * reader makes of them. A list of entry descriptions passes through little-endian byte writers,
 * which lay down local headers with their data, then the directory, then the end record; some
 * cases change a byte or two of the result afterwards. Refusals are split by stage: some damage
 * must stop open(), while the rest must let open() succeed and fail in read(). The last two tests
 * mount such files through a PackStore and check name lookup and log messages.
 */
#include "eng/platform/internal/zip_archive.hpp"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdint>

#include "eng/core/log.hpp"
#include "eng/platform/packs.hpp"
#include "platform_fixture.hpp"

using eng::detail::ZipArchive;

namespace {

// Archives written byte by byte, so each case controls what the reader sees: methods,
// ZIP64 fields, entry order, comments and damage.
struct ZipItem {
  std::string path;
  std::string bytes;
  std::uint16_t method = 8;  // 0 stored, 8 deflated, anything else as given
  std::uint16_t flags = 0;
  bool zip64 = false;        // sizes and offset given in the ZIP64 extra field
  int sizeError = 0;         // added to the size the directory states
};

void put16(std::string& s, std::uint32_t v) { s += char(v & 0xff), s += char((v >> 8) & 0xff); }
// Low half first, so 0x04034b50 is written as 'P', 'K', 3, 4, the byte order ZIP uses for all its
// numbers.
void put32(std::string& s, std::uint32_t v) { put16(s, v & 0xffff), put16(s, v >> 16); }
void put64(std::string& s, std::uint64_t v) { put32(s, std::uint32_t(v)), put32(s, std::uint32_t(v >> 32)); }

// Gives a bare deflate stream without zlib or gzip framing, as ZIP method 8 holds it. The buffer
// starts at the worst-case bound, so compression cannot run out of room, and is then cut to the
// size really written.
std::string deflateRaw(const std::string& in) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(9);
  std::string out(libdeflate_deflate_compress_bound(c, in.size()), '\0');
  out.resize(libdeflate_deflate_compress(c, in.data(), in.size(), out.data(), out.size()));
  libdeflate_free_compressor(c);
  return out;
}

std::string zipBytes(const std::vector<ZipItem>& items, const std::string& comment = "") {
  std::string file, directory;
  for (const ZipItem& it : items) {
    // Any method but 8 keeps the bytes as they are, so a case can name an unsupported method
    // without needing an encoder for it.
    const std::string packed = it.method == 8 ? deflateRaw(it.bytes) : it.bytes;
    const std::uint32_t crc = libdeflate_crc32(0, it.bytes.data(), it.bytes.size());
    // Taken before the local header is appended: the directory must point at the header's
    // signature, not at the data.
    const auto offset = std::uint32_t(file.size());
    // Goes into the local header as well as the directory, while the packed size stays true. A
    // negative error works through unsigned wraparound: 5000 with -1 gives 4999.
    const auto size = std::uint32_t(it.bytes.size() + it.sizeError);
    put32(file, 0x04034b50), put16(file, 20), put16(file, it.flags), put16(file, it.method);
    put32(file, 0), put32(file, crc), put32(file, std::uint32_t(packed.size())), put32(file, size);
    put16(file, std::uint16_t(it.path.size())), put16(file, 0);
    file += it.path + packed;

    std::string extra;
    // The ZIP64 field has id 1 and 24 bytes of payload in a fixed order: full size, packed size,
    // offset. The matching 32-bit directory fields are then all ones, which tells a reader to look
    // here.
    if (it.zip64) put16(extra, 1), put16(extra, 24), put64(extra, size), put64(extra, packed.size()), put64(extra, offset);
    const std::uint32_t all = 0xffffffff;
    put32(directory, 0x02014b50), put16(directory, 20), put16(directory, 20), put16(directory, it.flags);
    put16(directory, it.method), put32(directory, 0), put32(directory, crc);
    put32(directory, it.zip64 ? all : std::uint32_t(packed.size())), put32(directory, it.zip64 ? all : size);
    put16(directory, std::uint16_t(it.path.size())), put16(directory, std::uint16_t(extra.size())), put16(directory, 0);
    put16(directory, 0), put16(directory, 0), put32(directory, 0), put32(directory, it.zip64 ? all : offset);
    directory += it.path + extra;
  }
  const auto directoryAt = std::uint32_t(file.size());
  file += directory;
  // With no comment this record is exactly 22 bytes. Its last six are the directory offset (four)
  // and the comment length (two); the damage tests count back from the end by these sizes.
  put32(file, 0x06054b50), put16(file, 0), put16(file, 0), put16(file, std::uint16_t(items.size()));
  put16(file, std::uint16_t(items.size())), put32(file, std::uint32_t(directory.size())), put32(file, directoryAt);
  put16(file, std::uint16_t(comment.size()));
  return file + comment;
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  // Every call uses the same file name, so a test has one archive on disk at a time. In the loops
  // below, the archive opened in one pass goes out of scope before the next write.
  std::string write(const std::string& bytes) {
    const std::string path = tmp / "a.zip";
    eng::test::writeFile(path, bytes);
    return path;
  }
  eng::test::TempDir tmp;
};

TEST_F(ZipArchiveTest, ReadsEveryEntryBackAsWritten) {
  std::string big;
  // Comes to 208,890 bytes, more than 16 bits can count and well beyond deflate's 32 KB window.
  for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\n";
  // In the comment case 3002 bytes follow the end record, so its signature starts 3024 bytes
  // before the end of the file. The closing "PK" is only half a signature and must not be taken
  // for a record.
  struct Case {
    const char* what;
    std::vector<ZipItem> items;
    std::string comment;
  } cases[] = {
      {"stored and deflated", {{"a.json", "{\"a\":1}", 0}, {"dir/b.txt", big, 8}, {"empty.txt", "", 8}}, ""},
      {"folders are not entries", {{"dir/", "", 0}, {"dir/c.txt", "c", 0}}, ""},
      {"ZIP64 sizes and offsets", {{"x.bin", "first", 8, 0, true}, {"y.bin", big, 8, 0, true}}, ""},
      {"archive comment after the end record", {{"z.txt", "zz", 8}}, std::string(3000, 'c') + "PK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto zip = ZipArchive::open(write(zipBytes(c.items, c.comment)), error);
    ASSERT_TRUE(zip) << error;
    std::vector<ZipItem> files;
    for (const ZipItem& it : c.items)
      if (it.path.back() != '/') files.push_back(it);
    ASSERT_EQ(zip->entries().size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(zip->entries()[i].path, files[i].path);
      // On failure the reason takes the place of the content, so a mismatch prints it. This needs
      // read() to fill error before the argument is built, an order C++17 guarantees.
      EXPECT_EQ(zip->read(zip->entries()[i], error).value_or("<failed: " + error + ">"), files[i].bytes);
    }
  }
}

TEST_F(ZipArchiveTest, RefusesDamagedArchivesAtOpen) {
  const std::string good = zipBytes({{"a.txt", "abc", 8}});
  std::string badOffset = good;
  // Index size - 6 is the low byte of the offset. 0x7f makes it at least 127, while the whole
  // archive is little more than 100 bytes.
  badOffset[badOffset.size() - 6] = char(0x7f);  // directory offset far past the end
  std::string badEntry = good;
  // Local headers begin PK\3\4, so this search can only hit the directory entry's signature.
  badEntry[good.find("PK\1\2") + 1] = 'X';
  // Cutting 22 bytes removes just the end record and leaves the directory whole. Flag bit 0 is
  // ZIP's mark for an encrypted entry.
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty file", "", "not a ZIP archive"},
      {"no end record", good.substr(0, good.size() - 22), "not a ZIP archive"},
      {"directory outside the file", badOffset, "outside the file"},
      {"damaged directory entry", badEntry, "damaged directory entry 0"},
      {"encrypted entry", zipBytes({{"s.txt", "secret", 0, 1}}), "encrypted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(ZipArchive::open(write(c.bytes), error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ZipArchive::open(tmp / "missing.zip", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST_F(ZipArchiveTest, RefusesDamagedEntriesAtRead) {
  const std::string text(5000, 'q');
  std::string corrupt = zipBytes({{"a.txt", text, 8}});
  // The local header takes 30 bytes and the name a.txt five, so index 35 is the first byte of the
  // deflate stream. Bits 1 and 2 hold the block type; setting both gives type 3 and leaves the
  // other bits alone.
  corrupt[30 + 5] = char(corrupt[30 + 5] | 0x06);  // the first block's type: reserved
  std::string badHeader = zipBytes({{"a.txt", text, 8}});
  // Only the local header's signature breaks. The directory is intact, so open() still lists the
  // entry and the damage shows when it is read.
  badHeader[0] = 'X';
  // Sizes off by one (5001 or 4999) are plausible for the data and come to light on inflating.
  // 2,000,005,000 is not: deflate expands by roughly 1032 to 1 at most.
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"corrupt compressed data", corrupt, "a.txt: damaged compressed data"},
      {"inflates to less than stated", zipBytes({{"a.txt", text, 8, 0, false, 1}}), "a.txt: damaged compressed data"},
      {"inflates to more than stated", zipBytes({{"a.txt", text, 8, 0, false, -1}}), "a.txt: damaged compressed data"},
      {"stored size differs", zipBytes({{"a.txt", text, 0, 0, false, 1}}), "a.txt: damaged entry"},
      // Refused before a buffer of the stated size is made.
      {"states far more than its data can hold", zipBytes({{"a.txt", text, 8, 0, false, 2'000'000'000}}),
       "a.txt: damaged entry (sizes beyond its data)"},
      {"stored, states more than the file", zipBytes({{"a.txt", text, 0, 0, false, 2'000'000'000}}),
       "a.txt: damaged entry (sizes beyond its data)"},
      {"unknown method", zipBytes({{"a.txt", text, 12}}), "a.txt: compression method 12 is not supported"},
      {"no local header", badHeader, "a.txt: damaged entry header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto zip = ZipArchive::open(write(c.bytes), error);
    ASSERT_TRUE(zip) << error;
    EXPECT_FALSE(zip->read(zip->entries().at(0), error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// An archive lists its entries in whatever order it was written; the pack's "first in
// path order" rule must not depend on it.
TEST_F(ZipArchiveTest, PackNamesFollowPathOrderWhateverTheArchiveOrder) {
  // Each clashing name has its winner placed after a loser, so taking the first entry in archive
  // order would fail all three lookups.
  eng::test::writeFile(tmp / "packs/demo.zip", zipBytes({{"b/dup.json", "b"},
                                                           {"dup.json", "top"},
                                                           {"a/dup.json", "a"},
                                                           {"a/deep.json", "after the folder"},
                                                           {"a/d/deep.json", "folder first"},
                                                           {"a.json", "file beside the folder"},
                                                           {"a/a.json", "inside the folder"}}));
  eng::log::LogCapture log;
  eng::PackStore store;
  store.setRoot(tmp / "packs");
  ASSERT_TRUE(store.mount("demo"));
  EXPECT_EQ(store.read("demo", "dup", eng::AssetKind::Text).value_or(""), "a");
  EXPECT_EQ(store.read("demo", "deep", eng::AssetKind::Text).value_or(""), "folder first");
  // Path order goes folder by folder, not byte by byte: '.' sorts before '/', so comparing whole
  // strings would put a.json ahead of a/a.json.
  EXPECT_EQ(store.read("demo", "a", eng::AssetKind::Text).value_or(""), "inside the folder");
  EXPECT_TRUE(log.contains(eng::log::Level::Warning, "pack demo: b/dup.json has the same name as a/dup.json; using the first"));
  EXPECT_TRUE(log.contains(eng::log::Level::Warning, "pack demo: dup.json has the same name as a/dup.json; using the first"));
}

TEST_F(ZipArchiveTest, PackReportsAnUnreadableArchive) {
  // At 42 bytes the text is long enough to hold an end record, so the refusal is about the missing
  // signature rather than a short file.
  eng::test::writeFile(tmp / "packs/demo.zip", "not an archive at all, only a line of text");
  eng::log::LogCapture log;
  eng::PackStore store;
  store.setRoot(tmp / "packs");
  EXPECT_FALSE(store.mount("demo"));
  EXPECT_FALSE(store.mounted("demo"));
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "cannot mount pack " + tmp / "packs/demo.zip" + ": not a ZIP archive (no end of directory)"));
}

}  // namespace

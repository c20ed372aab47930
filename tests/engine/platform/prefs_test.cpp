/*
 * Exercises the Prefs key-value store together with its JSON file. Setters and deletes change the
 * values in memory and mark the store dirty; save writes them out and clears the mark. Tests often
 * open a second Prefs on the same path, which shows what reached the disk and not just what the
 * first one remembers. The later tests cover saves that fail and files that cannot be used on
 * opening.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "eng/core/log.hpp"
#include "eng/platform/files.hpp"
#include "eng/platform/prefs.hpp"
#include "platform_fixture.hpp"
#include "support/disk_full.hpp"

namespace fs = std::filesystem;
using eng::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  // The directory is new for each test, so open starts without a file unless the test puts one
  // there.
  std::string file() const { return tmp / "prefs.json"; }
  eng::test::TempDir tmp;
};

TEST_F(PrefsTest, ValuesSurviveSaveAndReopen) {
  Prefs p;
  p.open(file());
  p.setInt("LOCALDATA_LEVEL", 42);
  p.setInt("negative", -7);
  p.setFloat("LOCALDATA_AUDIO_BG", 0.7f);
  p.setFloat("tiny", 1e-7f);
  p.setString("name", "Ünïcødé ✓ 名前");
  p.setString("键 with spaces", "");
  ASSERT_TRUE(p.save());
  EXPECT_FALSE(p.dirty());

  Prefs q;
  q.open(file());
  EXPECT_EQ(q.getInt("LOCALDATA_LEVEL"), 42);
  EXPECT_EQ(q.getInt("negative"), -7);
  EXPECT_EQ(q.getFloat("LOCALDATA_AUDIO_BG"), 0.7f);  // exact, not merely close
  EXPECT_EQ(q.getFloat("tiny"), 1e-7f);
  EXPECT_EQ(q.getString("name"), "Ünïcødé ✓ 名前");
  EXPECT_TRUE(q.hasKey("键 with spaces"));
  // A stored empty string is a value: the default is for absent keys and other types.
  EXPECT_EQ(q.getString("键 with spaces", "default"), "");
}

TEST_F(PrefsTest, GettersGiveTheDefaultForMissingKeysAndOtherTypes) {
  Prefs p;
  p.open(file());
  p.setInt("i", 3);
  p.setFloat("f", 2.5f);
  p.setString("s", "text");
  // Numbers are not converted between types: the int 3 read as a float gives the default, and so
  // does 2.5 read as an int. The defaults differ from the stored values, so a fallback is
  // recognisable.
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  } cases[] = {
      {"i", 3, -1.f, "def"},
      {"f", -1, 2.5f, "def"},
      {"s", -1, -1.f, "text"},
      {"missing", -1, -1.f, "def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(p.getInt(c.key, -1), c.asInt);
    EXPECT_EQ(p.getFloat(c.key, -1.f), c.asFloat);
    EXPECT_EQ(p.getString(c.key, "def"), c.asString);
  }
}

TEST_F(PrefsTest, OutOfRangeIntegersInTheFileReadAsDefault) {
  // The first two lie outside 32 bits and must be neither clamped nor wrapped; 3000000000 would
  // wrap to -1294967296. The third is the largest int and still reads as itself.
  eng::test::writeFile(file(), R"({"big": 3000000000, "small": -3000000000, "ok": 2147483647})");
  Prefs p;
  p.open(file());
  EXPECT_EQ(p.getInt("big", -1), -1);
  EXPECT_EQ(p.getInt("small", -1), -1);
  EXPECT_EQ(p.getInt("ok", -1), 2147483647);
}

TEST_F(PrefsTest, DeletingAndOverwritingChangeTheStore) {
  Prefs p;
  p.open(file());
  p.setInt("a", 1);
  p.setInt("b", 2);
  p.setString("a", "now text");  // a key holds one value of any type
  EXPECT_EQ(p.getInt("a", -1), -1);
  p.deleteKey("b");
  EXPECT_FALSE(p.hasKey("b"));
  ASSERT_TRUE(p.save());
  p.deleteAll();
  EXPECT_TRUE(p.dirty());
  // The file still holds a from the first save, so this one has to write the emptied store over
  // it.
  ASSERT_TRUE(p.save());
  Prefs q;
  q.open(file());
  EXPECT_FALSE(q.hasKey("a"));
}

TEST_F(PrefsTest, SaveWritesOnlyWhenSomethingChanged) {
  Prefs p;
  p.open(file());
  p.setInt("a", 1);
  ASSERT_TRUE(p.save());
  p.setInt("a", 1);  // same value
  EXPECT_FALSE(p.dirty());
  // With the file gone, a save that wrote anything would bring it back.
  fs::remove(file());
  EXPECT_TRUE(p.save());
  EXPECT_FALSE(fs::exists(file()));  // nothing changed, nothing written
}

TEST_F(PrefsTest, FailedSaveKeepsTheOldFileAndStaysDirty) {
  Prefs p;
  p.open(file());
  p.setInt("a", 1);
  ASSERT_TRUE(p.save());
  const auto before = eng::files::read(file());
  p.setInt("a", 2);
  eng::log::LogCapture log;
  {
    // The inner block ends the full-disk condition before the second save, which has to succeed.
    DiskFull full;
    EXPECT_FALSE(p.save());
  }
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(eng::files::read(file()), before);
  EXPECT_FALSE(log.entries().empty());
  // Nothing is set again in between: the value 2 reaches the file because the failed save left the
  // store dirty.
  EXPECT_TRUE(p.save());
  Prefs q;
  q.open(file());
  EXPECT_EQ(q.getInt("a"), 2);
}

TEST_F(PrefsTest, SaveIntoMissingDirectoryFails) {
  Prefs p;
  // Opening a path whose directory does not exist is accepted; save reports the failure and does
  // not create the directory.
  p.open(tmp / "no/such/dir/prefs.json");
  p.setInt("a", 1);
  eng::log::LogCapture log;
  EXPECT_FALSE(p.save());
  EXPECT_TRUE(p.dirty());
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndLogged) {
  // The last case is well-formed JSON with 200000 nested arrays, so it is the depth that must be
  // refused, without exhausting the stack.
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {{"truncated", "{\"a\": 1,"},
               {"not an object", "[1, 2, 3]"},
               {"binary", "\x01\x02garbage"},
               {"nested too deeply", "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + ",\"b\":1}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory per case means no earlier .corrupt-1 exists, so the suffix is the same each
    // time.
    eng::test::TempDir dir;
    const std::string path = dir / "prefs.json";
    eng::test::writeFile(path, c.content);
    eng::log::LogCapture log;
    Prefs p;
    p.open(path);
    // The truncated case has a complete entry for a before the cut; nothing from a damaged file is
    // kept.
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(eng::files::read(path + ".corrupt-1").value_or(""), c.content);
    EXPECT_TRUE(log.contains(eng::log::Level::Warning,
                             "preferences file " + path + " is damaged; moved aside to " + path + ".corrupt-1"));
    p.setInt("a", 5);  // the store works on from empty
    EXPECT_TRUE(p.save());
  }
}

TEST_F(PrefsTest, NamedPipeInPlaceOfTheFileIsMovedAsideWithoutWaiting) {
  // Opening a pipe for reading normally blocks until a writer appears, and there is none here, so
  // a plain open would hang the test.
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  eng::log::LogCapture log;
  Prefs p;
  p.open(file());
  EXPECT_TRUE(fs::is_fifo(file() + ".corrupt-1"));
  EXPECT_TRUE(log.contains(eng::log::Level::Warning, "preferences file " + file() +
                                                         " cannot be read (not a regular file: a named pipe); moved aside to " +
                                                         file() + ".corrupt-1"));
  p.setInt("a", 5);
  EXPECT_TRUE(p.save());
  EXPECT_TRUE(fs::is_regular_file(file()));
}

}  // namespace

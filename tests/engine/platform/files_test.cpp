// Replacing files on disk safely: planted links, file modes, a full disk, and where the
// data lives when the user has no home directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "eng/core/log.hpp"
#include "eng/platform/files.hpp"
#include "platform_fixture.hpp"
#include "support/disk_full.hpp"

namespace fs = std::filesystem;

namespace {

// Gives the bare entry names of a directory, sorted because directory_iterator promises no order
// and the tests compare whole lists.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Uses lstat so that a link reports its own mode and not its target's. The mask drops the file
// type bits and leaves the permissions, which compare directly with values such as 0600.
unsigned Mode(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Someone else's file, and a link to it planted under a name the writer might use.
struct PlantedLink {
  const char* name;
  const char* linkAt;  // relative to the record's path: "" the record itself, ".tmp" beside it
};

class PlantedLinkTest : public ::testing::TestWithParam<PlantedLink> {
 protected:
  eng::test::TempDir tmp;
};

// Runs once for each place the link is planted. The write has to succeed with the link in the way,
// leave the victim's bytes alone and end with a real file at the record's path.
TEST_P(PlantedLinkTest, IsNeverWrittenThrough) {
  const std::string record = tmp / "DAT_PLAYER_INFO";
  const std::string victim = tmp / "victim";
  eng::test::writeFile(victim, "precious");
  fs::create_symlink(victim, record + GetParam().linkAt);
  ASSERT_TRUE(eng::files::writeAtomic(record, "new bytes"));
  EXPECT_EQ(eng::files::read(victim), std::optional<std::string>("precious"));
  // Reading the record back would also follow a link, so the content check alone could not show
  // that the link is gone.
  EXPECT_FALSE(fs::is_symlink(record));
  EXPECT_EQ(eng::files::read(record), std::optional<std::string>("new bytes"));
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedLinkTest,
                         ::testing::Values(PlantedLink{"AtTheOldTemporaryName", ".tmp"},
                                           PlantedLink{"AtTheFileItself", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Files, WritesArePrivateAndLeaveNoTemporaryFile) {
  eng::test::TempDir tmp;
  // With this mask, files and directories created with the usual modes would come out as 0644 and
  // 0755. Finding 0600 and 0700 below therefore shows that the modes do not depend on the user's
  // umask.
  const mode_t oldMask = ::umask(022);
  const std::string dir = tmp / "made/by/us";
  ASSERT_TRUE(eng::files::makeDirs(dir));
  ASSERT_TRUE(eng::files::writeAtomic(dir + "/record", "x"));
  ::umask(oldMask);
  EXPECT_EQ(Mode(dir + "/record"), 0600u);
  // The topmost new directory is checked as well as the last one, because makeDirs creates the
  // whole chain.
  EXPECT_EQ(Mode(tmp / "made"), 0700u);
  EXPECT_EQ(Mode(dir), 0700u);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"record"}));
}

TEST(Files, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
  eng::test::TempDir tmp;
  const std::string record = tmp / "record";
  ASSERT_TRUE(eng::files::writeAtomic(record, "old"));
  // Capturing starts after the first write, so the entries checked below belong to the failing
  // one.
  eng::log::LogCapture log;
  {
    // The inner block limits the full disk to this one write; the checks after it run with the
    // disk back to normal.
    DiskFull full;
    EXPECT_FALSE(eng::files::writeAtomic(record, "new and longer"));
  }
  EXPECT_EQ(eng::files::read(record), std::optional<std::string>("old"));
  EXPECT_EQ(Names(tmp.path()), (std::vector<std::string>{"record"}));
  ASSERT_FALSE(log.entries().empty());
  EXPECT_EQ(log.entries()[0].level, eng::log::Level::Error);
}

// Sets or clears an environment variable for the life of the object.
class EnvVar {
 public:
  // The old value is copied into a string because setenv may invalidate the pointer getenv
  // returned. A null value clears the variable. The name is kept as a pointer, so it must outlive
  // the object; the tests pass literals.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable was not set before, which differs from set to an empty text: the
  // destructor then unsets it.
  std::optional<std::string> old_;
};

// What a kill between a write's temporary file and its rename leaves behind is removed;
// records, generations, damaged copies, look-alike names and links are not.
TEST(Files, StaleTemporariesOfUnfinishedWritesAreRemoved) {
  eng::test::TempDir tmp;
  for (const char* name : {"DAT_LEVEL_INFO", "DAT_LEVEL_INFO.gen-1", "DAT_LEVEL_INFO.corrupt-1",
                           "DAT_LEVEL_INFO.tmp-a1B2c3", "DAT_ITEM_INFO.tmp-ZZZZZZ", "notes.tmp-12345",
                           "notes.tmp-1234567", ".tmp-abcdef"})
    eng::test::writeFile(tmp / name, "x");
  fs::create_symlink(tmp / "DAT_LEVEL_INFO", tmp / "link.tmp-qwerty");
  // Only the two names with text before ".tmp-" and exactly six characters after it count. The
  // look-alikes have five, seven, or nothing in front, and the link is kept although its name
  // fits.
  EXPECT_EQ(eng::files::removeStaleTemporaries(tmp.path()), 2);
  EXPECT_EQ(Names(tmp.path()),
            (std::vector<std::string>{".tmp-abcdef", "DAT_LEVEL_INFO", "DAT_LEVEL_INFO.corrupt-1",
                                      "DAT_LEVEL_INFO.gen-1", "link.tmp-qwerty", "notes.tmp-12345",
                                      "notes.tmp-1234567"}));
  EXPECT_EQ(eng::files::removeStaleTemporaries(tmp / "missing"), 0);
}

TEST(Files, WithoutAHomeThereIsNoDataDirectoryAndNothingShared) {
  eng::test::TempDir tmp;
  // TMPDIR points at the empty test directory, so a fallback under the temp directory would show
  // up in the listing below.
  EnvVar home("HOME", nullptr), xdg("XDG_DATA_HOME", nullptr), tmpdir("TMPDIR", tmp.path().c_str());
  eng::files::setDataDir("");
  eng::log::LogCapture log;
  EXPECT_EQ(eng::files::dataDir(), "");
  EXPECT_NE(eng::files::dataDirProblem().find("--data-dir"), std::string::npos) << eng::files::dataDirProblem();
  EXPECT_TRUE(Names(tmp.path()).empty()) << "nothing may go to a shared folder under the temp directory";
  eng::files::setDataDir(tmp / "given");
  EXPECT_EQ(eng::files::dataDir(), tmp / "given");
  EXPECT_EQ(eng::files::dataDirProblem(), "");
  eng::files::setDataDir("");
}

}  // namespace

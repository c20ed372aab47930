// Whole-file reads take regular files only and within a size bound: a directory, a named
// pipe or a device is refused at once with what it is (a pipe never blocks the read), a
// file over the bound is refused, and nothing at the path is Missing. An atomic write
// never replaces anything but a regular file, and a failed write says why.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "eng/core/log.hpp"
#include "eng/platform/files.hpp"
#include "platform_fixture.hpp"

namespace fs = std::filesystem;
using eng::files::FileRead;

namespace {

struct ReadCase {
  const char* name;
  std::string path;
  FileRead::Status status;
  std::string problem;
};

TEST(Files, ReadsRegularFilesOnlyAndSaysWhatElseIsThere) {
  eng::test::TempDir dir;
  eng::test::writeFile(dir / "plain", "abc");
  eng::test::writeFile(dir / "empty", "");
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zeros");
  fs::create_symlink(dir / "plain", dir / "link");
  const ReadCase cases[] = {
      {"regular", dir / "plain", FileRead::Status::Ok, ""},
      {"empty", dir / "empty", FileRead::Status::Ok, ""},
      {"a link to a regular file", dir / "link", FileRead::Status::Ok, ""},
      {"nothing", dir / "absent", FileRead::Status::Missing, ""},
      {"below a file", dir / "plain/child", FileRead::Status::Missing, ""},
      {"directory", dir / "folder", FileRead::Status::Refused, "not a regular file: a directory"},
      {"named pipe without a writer", dir / "pipe", FileRead::Status::Refused, "not a regular file: a named pipe"},
      {"a link to /dev/zero", dir / "zeros", FileRead::Status::Refused, "not a regular file: a character device"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FileRead r = eng::files::readRegularFile(c.path);
    EXPECT_EQ(r.status, c.status) << r.problem;
    EXPECT_EQ(r.problem, c.problem);
    if (r.ok()) {
      EXPECT_EQ(r.bytes, c.path == dir / "empty" ? "" : "abc");
    }
    EXPECT_EQ(eng::files::read(c.path).has_value(), r.ok());
  }
}

TEST(Files, RefusesAFileOverTheBound) {
  eng::test::TempDir dir;
  eng::test::writeFile(dir / "big", std::string(1000, 'x'));
  EXPECT_TRUE(eng::files::readRegularFile(dir / "big", 1000).ok());
  const FileRead r = eng::files::readRegularFile(dir / "big", 999);
  EXPECT_EQ(r.status, FileRead::Status::Refused);
  EXPECT_EQ(r.problem, "larger than 999 bytes");
  EXPECT_TRUE(r.bytes.empty());
}

TEST(Files, AtomicWriteReplacesOnlyRegularFiles) {
  eng::test::TempDir dir;
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  for (const char* name : {"folder", "pipe"}) {
    SCOPED_TRACE(name);
    eng::log::LogCapture log;
    std::string error;
    EXPECT_FALSE(eng::files::writeAtomic(dir / name, "bytes", &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(fs::is_regular_file(dir / name)) << "left as it was";
    EXPECT_FALSE(fs::exists(dir / (std::string(name) + ".tmp")));
    EXPECT_TRUE(log.contains(eng::log::Level::Error, error));
  }
}

// A full disk, imitated with the file size limit: the write fails, the old file stays.
TEST(Files, FailedAtomicWriteSaysWhyAndKeepsTheOldFile) {
  eng::test::TempDir dir;
  const std::string path = dir / "record";
  eng::test::writeFile(path, "old");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  eng::log::LogCapture log;
  std::string error;
  const bool written = eng::files::writeAtomic(path, std::string(10000, 'x'), &error);
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
  EXPECT_EQ(eng::files::read(path), "old");
}

}  // namespace

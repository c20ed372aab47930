// The report writer: lines reach the file in order, the file stays under its cap by
// rotating, and a collector that is down or up changes nothing for the caller.
#include "game/services/event_log.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "eng/core/log.hpp"

#include "report_files.hpp"
#include "tests/game/support/loopback_server.hpp"
#include "tests/game/support/temp_dir.hpp"
#include "tests/support/disk_full.hpp"

namespace services_test {
namespace {

std::string LineNumber(int i) { return nlohmann::json{{"name", "e"}, {"i", i}, {"pad", std::string(40, 'x')}}.dump(); }

// A loopback address where nothing listens: port 1 is privileged and serves nothing here,
// and unlike a stopped server's port no other test's server can be given it meanwhile.
std::string DeadCollector() { return "http://127.0.0.1:1/collect"; }

TEST(EventLog, KeepsFlowingIntoCappedFilesWhenTheCollectorIsDown) {
  TempDir dir;
  const std::string path = dir.file("a/events.jsonl");
  const std::size_t cap = 1024;
  EventLog log({.path = path, .maxBytes = cap, .keepFiles = 2, .collectorUrl = DeadCollector(), .batchSize = 8,
                .postTimeoutMs = 2000});
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(log.Append(LineNumber(i)));
  log.Flush();
  const EventLog::Counts counts = log.Totals();
  EXPECT_EQ(counts.written, 200u);
  EXPECT_EQ(counts.posted, 0u);
  EXPECT_GT(counts.postFailed, 0u);
  for (const std::string& f : {path, path + ".1", path + ".2"}) {
    ASSERT_TRUE(std::filesystem::exists(f)) << f;
    EXPECT_LE(std::filesystem::file_size(f), cap) << f;
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".3")) << "only two old files are kept";
  // The newest lines are kept, in order, without a gap.
  const auto lines = ReadReports(path);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["i"], 199);
  for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(lines[k]["i"].get<int>(), lines[k - 1]["i"].get<int>() + 1);
}

TEST(EventLog, PostsBatchesToTheCollector) {
  TempDir dir;
  LoopbackServer server(LoopbackServer::Mode::Answer);
  EventLog log({.path = dir.file("events.jsonl"), .collectorUrl = server.Url(), .batchSize = 4});
  for (int i = 0; i < 10; ++i) log.Append(LineNumber(i));
  log.Flush();
  EXPECT_EQ(log.Totals().postFailed, 0u);
  std::vector<int> received;
  for (const std::string& body : server.Bodies())
    for (const auto& line : nlohmann::json::parse(body)) received.push_back(line["i"]);
  EXPECT_EQ(received, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(log.Totals().posted, server.Bodies().size());
  EXPECT_EQ(ReadReports(dir.file("events.jsonl")).size(), 10u) << "the file has every line as well";
}

TEST(EventLog, AFullQueueDropsTheLineAndSaysSo) {
  TempDir dir;
  // A collector that holds every request: the writer is stuck in its first post.
  LoopbackServer server(LoopbackServer::Mode::Stall);
  auto log = std::make_unique<EventLog>(EventLogOptions{
      .path = dir.file("events.jsonl"), .queueLimit = 4, .collectorUrl = server.Url(), .postTimeoutMs = 20000});
  log->Append(LineNumber(0));
  while (server.Hits() == 0) std::this_thread::yield();
  int accepted = 0;
  for (int i = 1; i <= 10; ++i) accepted += log->Append(LineNumber(i)) ? 1 : 0;
  EXPECT_EQ(accepted, 4);
  EXPECT_EQ(log->Totals().dropped, 6u);
  // Stopping does not wait out the stalled post, and the queued lines still reach the file.
  log.reset();
  EXPECT_EQ(ReadReports(dir.file("events.jsonl")).size(), 5u);
}

// Without its thread (a browser build has none) the writer does the same work inside
// Append: each line is in the file, rotated and posted, when Append returns.
TEST(EventLog, WithoutItsThreadAppendWritesAndPostsAtOnce) {
  TempDir dir;
  LoopbackServer server(LoopbackServer::Mode::Answer);
  const std::string path = dir.file("events.jsonl");
  EventLog log({.path = path, .maxBytes = 512, .collectorUrl = server.Url(), .batchSize = 4, .background = false});
  EXPECT_FALSE(log.Background());
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(log.Append(LineNumber(i)));
    const auto lines = ReadReports(path);
    ASSERT_FALSE(lines.empty()) << "line " << i;
    EXPECT_EQ(lines.back()["i"], i) << "written before Append returned";
    EXPECT_EQ(server.Bodies().size(), std::size_t(i + 1)) << "posted before Append returned";
  }
  EXPECT_TRUE(std::filesystem::exists(path + ".1")) << "rotated at the cap";
  EXPECT_EQ(log.Totals().written, 12u);
  EXPECT_EQ(log.Totals().posted, 12u);
}

// Whatever stands at the report file's path, the writer only ever appends to a regular
// file of its own: a link is not written through, a named pipe that has a reader gets
// nothing, and when rotating is blocked the file still keeps to its cap. Each run writes
// 60 lines of about 80 bytes into a 1 KiB cap, on the caller's thread.
struct HostileReportPath {
  const char* name;
  std::function<void(const std::string& path, const TempDir& dir)> plant;
  std::function<void(const std::string& path, const TempDir& dir, const EventLog::Counts& counts)> check;
};

TEST(EventLog, AppendsOnlyToARegularFileOfItsOwnWithinItsCap) {
  const std::size_t cap = 1024;
  const std::vector<HostileReportPath> cases = {
      {"a link to a saved record",
       [](const std::string& path, const TempDir& dir) {
         std::ofstream(dir.file("DAT_PLAYER_INFO")) << "record";
         std::filesystem::create_symlink(dir.file("DAT_PLAYER_INFO"), path);
       },
       [](const std::string& path, const TempDir& dir, const EventLog::Counts& counts) {
         EXPECT_EQ(TempDir::Read(dir.file("DAT_PLAYER_INFO")), "record") << "written through the link";
         EXPECT_TRUE(std::filesystem::is_symlink(path));
         EXPECT_EQ(counts.written, 0u);
         EXPECT_EQ(counts.dropped, 60u);
       }},
      {"a named pipe with a reader",
       [](const std::string& path, const TempDir&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       [](const std::string&, const TempDir&, const EventLog::Counts& counts) {
         EXPECT_EQ(counts.written, 0u);
         EXPECT_EQ(counts.dropped, 60u);
       }},
      {"rotation blocked by folders in the old files' places",
       [](const std::string& path, const TempDir&) {
         for (const char* old : {".1", ".2"}) {
           std::filesystem::create_directories(path + old);
           std::ofstream(path + old + "/keep") << "x";
         }
       },
       [cap](const std::string& path, const TempDir&, const EventLog::Counts& counts) {
         EXPECT_LE(std::filesystem::file_size(path), cap);
         EXPECT_GT(counts.written, 0u);
         EXPECT_GT(counts.dropped, 0u);
         for (const auto& line : ReadReports(path)) EXPECT_TRUE(line.contains("i")) << "a whole line each";
       }},
  };
  for (const HostileReportPath& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("events.jsonl");
    c.plant(path, dir);
    // A reader on the pipe, so opening it for writing would not wait: what it gets shows.
    const int reader = std::filesystem::is_fifo(std::filesystem::symlink_status(path))
                           ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK)
                           : -1;
    eng::log::LogCapture log;
    EventLog::Counts counts;
    {
      EventLog events({.path = path, .maxBytes = cap, .keepFiles = 2, .collectorUrl = "", .background = false});
      for (int i = 0; i < 60; ++i) events.Append(LineNumber(i));
      counts = events.Totals();
    }
    if (reader >= 0) {
      char buf[256];
      EXPECT_LE(::read(reader, buf, sizeof buf), 0) << "reports went into the pipe";
      ::close(reader);
    }
    c.check(path, dir, counts);
    int warnings = 0;
    for (const auto& e : log.entries()) warnings += e.text.find("reports not written") != std::string::npos;
    EXPECT_LE(warnings, 1) << "one warning for a run of failures, not one a line";
  }
}

// A write past the file-size limit fails as a full disk does, and leaves no half line.
TEST(EventLog, AWriteThatFailsPartWayLeavesOnlyWholeLines) {
  TempDir dir;
  const std::string path = dir.file("events.jsonl");
  EventLog events({.path = path, .collectorUrl = "", .background = false});
  events.Append(LineNumber(0));
  const auto before = std::filesystem::file_size(path);
  {
    DiskFull full(before + 10);  // room for a few bytes of the next line only
    events.Append(LineNumber(1));
  }
  EXPECT_EQ(std::filesystem::file_size(path), before);
  events.Append(LineNumber(2));
  const auto lines = ReadReports(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["i"], 2);
  EXPECT_EQ(events.Totals().dropped, 1u);
}

}  // namespace
}  // namespace services_test

// The report writer: lines reach the file in order, the file stays under its cap by
// rotating, and a collector that is down or up changes nothing for the caller.
#include "game/services/event_log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "report_files.hpp"
#include "tests/game/support/loopback_server.hpp"
#include "tests/game/support/temp_dir.hpp"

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

}  // namespace
}  // namespace services_test

// A file of reports, one line each, written by its own thread so that the frame never
// waits on the disk or the network. Lines go into a bounded queue; a full queue drops the
// line (reports never hold up play). The file is capped: a line that would take it over
// `maxBytes` first rotates it (events.jsonl -> events.jsonl.1 -> ... up to `keepFiles`
// old files, the oldest deleted); when rotating fails the line is dropped instead. Only
// a regular file takes reports (eng::files::appendRegular): a link, named pipe or device
// at the path drops them, logged once. With a collector URL, lines are also posted in batches
// as a JSON array; a batch the collector does not take is dropped.
//
//   EventLog log({.path = dir + "/analytics/events.jsonl", .collectorUrl = url});
//   log.Append(R"({"name":"Level_Win"})");
//   log.Flush();  // tests: wait until everything queued is written and posted
//
// The destructor stops promptly: it cancels a post in flight, writes what is queued and
// joins the thread.
//
// Without the thread (`background = false`, or where no thread can start, as in a browser
// build without shared memory) each line is written, and posted, inside Append.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/data/http_transport.hpp"

struct EventLogOptions {
  std::string path;
  std::size_t maxBytes = 512 * 1024;
  int keepFiles = 2;
  std::size_t queueLimit = 2048;
  std::string collectorUrl;  // empty: files only
  std::size_t batchSize = 32;
  int postTimeoutMs = 3000;
  bool background = true;  // false: Append writes on the caller's thread
};

class EventLog {
 public:
  explicit EventLog(EventLogOptions options);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  bool Append(std::string line);  // false: the queue was full and the line is dropped
  void Flush();                   // waits until the queue is written and the last batch sent
  const EventLogOptions& Options() const { return options_; }

  struct Counts {
    std::size_t written = 0, dropped = 0, posted = 0, postFailed = 0;
  };
  Counts Totals() const;
  bool Background() const { return worker_.joinable(); }

 private:
  void Run();
  void WriteTaken(std::deque<std::string>& taken, std::vector<std::string>& batch);
  void Write(const std::string& line);
  void Rotate();
  void Post(std::vector<std::string>& batch);

  const EventLogOptions options_;
  HttpTransport transport_;
  mutable std::mutex m_;
  std::condition_variable wake_, idle_;
  std::deque<std::string> queue_;
  bool stopping_ = false;
  bool busy_ = false;
  bool warned_ = false;  // a refused file was logged; reset by the next line written
  Counts counts_;
  std::vector<std::string> batch_;  // the caller's thread, without the worker
  std::thread worker_;
};

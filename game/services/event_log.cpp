/*
 * Moves report lines from a queue to a capped file and, when an address is set, on to a collector.
 * Append fills the queue; Run swaps it out whole and lets WriteTaken work with m_ released, so a
 * slow disk or network does not block Append. m_ guards the queue, the flags and the counts.
 */
#include "game/services/event_log.hpp"

#include "eng/core/log.hpp"
#include "eng/platform/files.hpp"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

EventLog::EventLog(EventLogOptions options) : options_(std::move(options)) {
  std::error_code ec;
  fs::create_directories(fs::path(options_.path).parent_path(), ec);
  if (!options_.background) return;
  try {
    // The thread may run at once; worker_ is the last member declared, so everything Run uses
    // already exists.
    worker_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No threads here: Append writes each line itself.
  }
}

EventLog::~EventLog() {
  {
    std::lock_guard lock(m_);
    stopping_ = true;
  }
  // Cancelled before the join, which could otherwise wait out a post's timeout.
  transport_.Cancel();
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool EventLog::Append(std::string line) {
  {
    std::lock_guard lock(m_);
    if (stopping_ || queue_.size() >= options_.queueLimit) {
      ++counts_.dropped;
      return false;
    }
    queue_.push_back(std::move(line));
  }
  // Without a worker the caller drains the queue itself, after releasing m_, because Write locks
  // it again. True means the line was accepted; Write may still drop it.
  if (!worker_.joinable()) {
    std::deque<std::string> taken;
    {
      std::lock_guard lock(m_);
      taken.swap(queue_);
    }
    WriteTaken(taken, batch_);
    return true;
  }
  wake_.notify_one();
  return true;
}

void EventLog::Flush() {
  std::unique_lock lock(m_);
  // An empty queue is not enough: lines already swapped out are still being written while busy_ is
  // set.
  idle_.wait(lock, [&] { return (queue_.empty() && !busy_) || stopping_; });
}

EventLog::Counts EventLog::Totals() const {
  std::lock_guard lock(m_);
  return counts_;
}

void EventLog::Run() {
  std::vector<std::string> batch;
  std::unique_lock lock(m_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    // Stopping ends the loop only once the queue is empty, so lines accepted earlier still get
    // their write.
    if (queue_.empty() && stopping_) break;
    busy_ = true;
    std::deque<std::string> taken;
    taken.swap(queue_);
    lock.unlock();
    WriteTaken(taken, batch);
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

// Each line is written before it is moved into the batch. With a batchSize of 32, 70 lines go out
// as posts of 32, 32 and 6.
void EventLog::WriteTaken(std::deque<std::string>& taken, std::vector<std::string>& batch) {
  for (std::string& line : taken) {
    Write(line);
    if (!options_.collectorUrl.empty()) {
      batch.push_back(std::move(line));
      if (batch.size() >= options_.batchSize) Post(batch);
    }
  }
  // Nothing more waiting: send what there is rather than hold it for a full batch.
  if (!batch.empty()) Post(batch);
}

void EventLog::Write(const std::string& line) {
  const std::string text = line + '\n';
  eng::files::Appended r;
  // The newline counts towards the cap. Without this test an oversized line would rotate the files
  // for nothing.
  if (text.size() <= options_.maxBytes) {  // else a line that no file could hold
    // The cap is checked against the file itself, so it holds even when rotating failed.
    r = eng::files::appendRegular(options_.path, text, options_.maxBytes);
    if (r.status == eng::files::Appended::Status::Full) {
      Rotate();
      r = eng::files::appendRegular(options_.path, text, options_.maxBytes);
      if (r.status == eng::files::Appended::Status::Full)
        r.problem = "the file is at its cap of " + std::to_string(options_.maxBytes) + " bytes and cannot be rotated";
    }
  }
  bool tell = false;
  {
    std::lock_guard lock(m_);
    ++(r.ok() ? counts_.written : counts_.dropped);
    // Once per run of failures: a file that cannot take reports would otherwise log every line.
    tell = !r.ok() && !r.problem.empty() && !warned_;
    // Stays set through a run of failures and clears on a success: fail, fail, written, fail can
    // log the first and the last.
    warned_ = !r.ok() && (warned_ || tell);
  }
  if (tell) eng::log::warning("reports not written to " + options_.path + ": " + r.problem);
}

void EventLog::Rotate() {
  std::error_code ec;
  const std::string& p = options_.path;
  if (options_.keepFiles <= 0) {
    fs::remove(p, ec);
  } else {
    fs::remove(p + "." + std::to_string(options_.keepFiles), ec);
    // Goes from the oldest down so that no file is overwritten before it has moved. With keepFiles
    // 2, ".2" is removed, ".1" becomes ".2" and the live file becomes ".1".
    for (int i = options_.keepFiles - 1; i >= 1; --i)
      fs::rename(p + "." + std::to_string(i), p + "." + std::to_string(i + 1), ec);
    fs::rename(p, p + ".1", ec);
  }
}

void EventLog::Post(std::vector<std::string>& batch) {
  std::string body = "[";
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (i) body += ',';
    body += batch[i];
  }
  body += ']';
  batch.clear();
  bool ok = false;
  if (!transport_.Cancelled()) {
    try {
      const HttpAnswer answer = transport_.Post(options_.collectorUrl, body, options_.postTimeoutMs);
      ok = answer.response.has_value();
    } catch (const std::runtime_error&) {
      ok = false;  // a malformed collector address: reports stay in the files
    }
  }
  std::lock_guard lock(m_);
  // Counts batches here, whereas written counts lines.
  ++(ok ? counts_.posted : counts_.postFailed);
}

/*
 * Writes a message to stderr and an optional file under one mutex, then passes it to the
 * registered callbacks once the mutex is released. A single State object, built on first use,
 * holds the flag, the file and the callbacks for the whole process. The level functions end in
 * write(), and LogCapture is one more callback, storing what it receives until its destructor
 * unregisters it.
 */
#include "eng/core/log.hpp"

#include <cstdio>
#include <map>
#include <mutex>

namespace eng::log {
namespace {

struct State {
  std::mutex mutex;
  bool verbose = false;
  std::FILE* file = nullptr;
  std::map<int, Sink> sinks;
  int nextId = 1;
};

State& state() {
  static State s;
  return s;
}

const char* label(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "";
}

}  // namespace

void write(Level level, std::string_view message) {
  auto& s = state();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (level != Level::Info || s.verbose)
      std::fprintf(stderr, "[%s] %.*s\n", label(level), int(message.size()), message.data());
    if (s.file) {
      std::fprintf(s.file, "[%s] %.*s\n", label(level), int(message.size()), message.data());
      std::fflush(s.file);
    }
    // Copied so that the callbacks run outside the lock: the mutex is not recursive, and a sink
    // that logs or adds a sink would deadlock.
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(level, message);
}

void info(std::string_view m) { write(Level::Info, m); }
void warning(std::string_view m) { write(Level::Warning, m); }
void error(std::string_view m) { write(Level::Error, m); }

void setVerbose(bool verbose) {
  std::lock_guard lock(state().mutex);
  state().verbose = verbose;
}

void setFile(const std::string& path) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  // A failed open leaves the pointer null, which turns file output off.
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

int addSink(Sink sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Ids are not reused, so a stale one erases nothing.
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void removeSink(int id) {
  std::lock_guard lock(state().mutex);
  state().sinks.erase(id);
}

LogCapture::LogCapture() {
  id_ = addSink([this](Level level, std::string_view text) { entries_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { removeSink(id_); }

bool LogCapture::contains(std::string_view text) const {
  for (auto& e : entries_)
    if (e.text == text) return true;
  return false;
}

bool LogCapture::contains(Level level, std::string_view text) const {
  for (auto& e : entries_)
    if (e.level == level && e.text == text) return true;
  return false;
}

}  // namespace eng::log

// The log: three levels, plain texts, no prefix added. Messages go to stderr (info only
// when verbose) and to every registered sink; tests capture messages with LogCapture.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Info, Warning, Error };

void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);
void write(Level level, std::string_view message);

// Prints info messages to stderr as well (warnings and errors are always printed).
void setVerbose(bool verbose);
// Appends every message to this file too (empty path: none).
void setFile(const std::string& path);

using Sink = std::function<void(Level, std::string_view)>;
int addSink(Sink sink);  // returns an id for removeSink
void removeSink(int id);

// Collects messages while alive; for tests that check exact log texts.
class LogCapture {
 public:
  struct Entry {
    Level level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<Entry>& entries() const { return entries_; }
  bool contains(std::string_view text) const;
  bool contains(Level level, std::string_view text) const;
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  int id_;
};

}  // namespace eng::log

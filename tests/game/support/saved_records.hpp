// The running game's records as the disk holds them: every record (and the comfort and
// sound preferences) read back by the game's own loader, against what the game holds in
// memory. Call it between frames; it flushes first, as a frame's end would.
//
//   SavedRecords saved;
//   EXPECT_TRUE(saved.MatchMemory());   // after every step of a soak
//
// A record file that is missing must mean a record still at its defaults (never saved).
// A file whose bytes are those of the last call is not loaded again (a soak checks after
// every step, and most steps write nothing).
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

class SavedRecords {
 public:
  testing::AssertionResult MatchMemory();

 private:
  struct Loaded {
    bool read = false;
    std::string bytes, text;  // the file as found, and the record the loader made of it
  };
  template <class Holder>
  testing::AssertionResult SameAsSaved(const Holder& live, const std::string& folder);
  testing::AssertionResult SamePrefs();

  std::map<std::string, Loaded> loaded_;  // by file name
};

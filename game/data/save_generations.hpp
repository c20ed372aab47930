// Save generations: beside each record file "<name>" the last three versions written whole,
// "<name>.gen-1" (the newest: the same bytes as the record after a successful save) to
// "<name>.gen-3" (the oldest). Each successful save rotates them. A record that cannot be
// read is restored from the newest generation that can (data_base.hpp); savetool lists
// and restores them by hand.
#pragma once
#include <string>
#include <vector>

namespace save_generations {

inline constexpr int kCount = 3;

// "DAT_PLAYER_INFO.gen-2" for ("DAT_PLAYER_INFO", 2).
std::string Name(const std::string& record, int generation);

// What a file of a save folder is, by its name.
struct FileName {
  enum class Kind { Record, Generation, SetAside, Other };
  Kind kind = Kind::Other;
  std::string record;  // the record it belongs to ("DAT_PLAYER_INFO"), empty for Other
  int generation = 0;  // 1..kCount for a generation (also for a generation set aside)
};
FileName Classify(const std::string& fileName);

// After `record` in `dir` (ending in "/") was written with `fileBytes`: gen-2 -> gen-3,
// gen-1 -> gen-2, then the bytes -> gen-1 (atomically). False (logged) when a step
// failed; the record itself is already safe then.
bool Rotate(const std::string& dir, const std::string& record, const std::string& fileBytes);

}  // namespace save_generations

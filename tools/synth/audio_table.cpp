/*
 * Builds the table as a JSON array of rows, sorting pointers to the recipes by ID so that the
 * caller's list keeps its own order and no recipe is copied.
 */
#include "audio_table.hpp"

#include <algorithm>

namespace synth {

nlohmann::json audioTable(const std::vector<Recipe>& recipes) {
  std::vector<const Recipe*> sorted;
  for (const Recipe& r : recipes) sorted.push_back(&r);
  std::sort(sorted.begin(), sorted.end(), [](const Recipe* a, const Recipe* b) { return a->id < b->id; });
  nlohmann::json rows = nlohmann::json::array();
  for (const Recipe* r : sorted) {
    rows.push_back({{"ID", r->id}, {"BundleName", kAudioPack}, {"AudioName", r->name},
                    {"Type", static_cast<int>(r->type)}});
  }
  return rows;
}

}  // namespace synth

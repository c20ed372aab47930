// linkfall_synth: makes the game's sound effects and music from the recipes in
// assets/audio_recipes.json and writes them into <out>/audio/ (effects as WAV, music as
// Ogg Vorbis).
//   linkfall_synth --out <packs dir> [--recipes <file>] [--audio-table <file>]
// Clips whose recipes did not change since the last run are not rendered again
// (pack_writer.hpp). --audio-table also writes the audio configuration table (one row
// per clip) to the given file.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "audio_table.hpp"
#include "json_file.hpp"
#include "pack_writer.hpp"
#include "recipe.hpp"
#include "wav_file.hpp"

#ifndef LINKFALL_AUDIO_RECIPES
#define LINKFALL_AUDIO_RECIPES "assets/audio_recipes.json"
#endif

namespace {

struct Options {
  std::string out, recipes = LINKFALL_AUDIO_RECIPES, audioTable;
};

bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i];
    if (k == "--out") o.out = argv[i + 1];
    else if (k == "--recipes") o.recipes = argv[i + 1];
    else if (k == "--audio-table") o.audioTable = argv[i + 1];
    else return false;
  }
  return !o.out.empty() && argc % 2 == 1;
}

int run(const Options& o) {
  const nlohmann::json file = synth::readJsonFile(o.recipes).value_or(nullptr);
  if (!file.is_object() || !file.contains("effects")) {
    std::fprintf(stderr, "linkfall_synth: cannot read recipes %s\n", o.recipes.c_str());
    return 1;
  }
  std::vector<synth::Recipe> recipes = synth::readRecipes(file);
  int made = synth::writeClips(recipes, o.out);
  if (made < 0) return 1;
  if (!o.audioTable.empty()) {
    std::string table = synth::audioTable(recipes).dump(1) + "\n";
    if (!synth::writeFileAtomically(o.audioTable, std::vector<uint8_t>(table.begin(), table.end()))) return 1;
  }
  std::printf("linkfall_synth: %d of %zu clips rendered\n", made, recipes.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseArgs(argc, argv, o)) {
    std::fprintf(stderr, "usage: linkfall_synth --out <packs dir> [--recipes <file>] [--audio-table <file>]\n");
    return 2;
  }
  try {
    return run(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "linkfall_synth: %s\n", e.what());
    return 1;
  }
}

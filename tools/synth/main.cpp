// linkfall_synth: makes the game's sound effects and music from the recipes in
// assets/audio_recipes.json and writes them as WAV files into <out>/audio/.
//   linkfall_synth --out <packs dir> [--recipes <file>] [--audio-table <file>]
// A clip whose recipe is unchanged since the last run (same hash in <out>/synth_cache.json,
// beside the packs rather than inside one) is not rendered again. --audio-table also
// writes the audio configuration table (one row per clip) to the given file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "audio_table.hpp"
#include "recipe.hpp"
#include "render.hpp"
#include "wav_file.hpp"

#ifndef LINKFALL_AUDIO_RECIPES
#define LINKFALL_AUDIO_RECIPES "assets/audio_recipes.json"
#endif

namespace fs = std::filesystem;
using nlohmann::json;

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

json readJson(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return json::object();
  return json::parse(in, nullptr, false);
}

int run(const Options& o) {
  json file = readJson(o.recipes);
  if (file.is_discarded() || !file.contains("effects")) {
    std::fprintf(stderr, "linkfall_synth: cannot read recipes %s\n", o.recipes.c_str());
    return 1;
  }
  std::vector<synth::Recipe> recipes = synth::readRecipes(file);
  fs::path dir = fs::path(o.out) / "audio";
  fs::create_directories(dir);
  fs::path cachePath = fs::path(o.out) / "synth_cache.json";
  json cache = readJson(cachePath);
  if (cache.is_discarded() || !cache.is_object()) cache = json::object();
  int made = 0;
  for (const synth::Recipe& r : recipes) {
    fs::path wav = dir / (r.name + ".wav");
    std::string hash = synth::recipeHash(r);
    if (cache.value(r.name, "") == hash && fs::exists(wav)) continue;
    if (!synth::writeFileAtomically(wav.string(), synth::encodeWav(synth::renderRecipe(r)))) {
      std::fprintf(stderr, "linkfall_synth: cannot write %s\n", wav.string().c_str());
      return 1;
    }
    cache[r.name] = hash;
    ++made;
  }
  std::string text = cache.dump(1);
  synth::writeFileAtomically(cachePath.string(), std::vector<uint8_t>(text.begin(), text.end()));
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

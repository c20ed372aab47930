#include "pack_writer.hpp"

#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "audio_table.hpp"
#include "json_file.hpp"
#include "render.hpp"
#include "wav_file.hpp"

namespace synth {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json readCache(const fs::path& path) {
  json j = readJsonFile(path.string()).value_or(nullptr);
  return j.is_object() ? j : json::object();
}

}  // namespace

int writeClips(const std::vector<Recipe>& recipes, const std::string& outDir) {
  fs::path dir = fs::path(outDir) / kAudioPack;
  std::error_code ec;
  fs::create_directories(dir, ec);
  fs::path cachePath = fs::path(outDir) / "synth_cache.json";
  json cache = readCache(cachePath);
  int made = 0;
  for (const Recipe& r : recipes) {
    fs::path wav = dir / (r.name + ".wav");
    std::string hash = recipeHash(r);
    if (cache.value(r.name, "") == hash && fs::exists(wav)) continue;
    if (!writeFileAtomically(wav.string(), encodeWav(renderRecipe(r)))) {
      std::fprintf(stderr, "linkfall_synth: cannot write %s\n", wav.string().c_str());
      return -1;
    }
    cache[r.name] = hash;
    ++made;
  }
  std::string text = cache.dump(1);
  if (!writeFileAtomically(cachePath.string(), std::vector<uint8_t>(text.begin(), text.end()))) return -1;
  return made;
}

}  // namespace synth

/*
 * Renders the recipes whose files are out of date and writes them to the audio pack folder. The
 * cache maps a clip name to the recipe hash it was last rendered from. It is read once at the
 * start, updated in memory after a clip is written, and saved after the last one.
 */
#include "pack_writer.hpp"

#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "audio_table.hpp"
#include "json_file.hpp"
#include "ogg_file.hpp"
#include "render.hpp"
#include "wav_file.hpp"

namespace synth {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json readCache(const fs::path& path) {
  // A missing, unreadable or non-object cache counts as empty, so all clips are rendered again.
  json j = readJsonFile(path.string()).value_or(nullptr);
  return j.is_object() ? j : json::object();
}

// Music and long effects ship compressed; short effects stay PCM, decoded in no time.
bool asOgg(const Recipe& r, const Clip& clip) {
  return r.type == ClipType::Music || clip.seconds() > kLongestWavSeconds;
}

fs::path fileOf(const fs::path& dir, const Recipe& r, bool ogg) { return dir / (r.name + (ogg ? ".ogg" : ".wav")); }

}  // namespace

int writeClips(const std::vector<Recipe>& recipes, const std::string& outDir) {
  fs::path dir = fs::path(outDir) / kAudioPack;
  std::error_code ec;
  fs::create_directories(dir, ec);
  fs::path cachePath = fs::path(outDir) / "synth_cache.json";
  json cache = readCache(cachePath);
  int made = 0;
  for (const Recipe& r : recipes) {
    std::string hash = recipeHash(r);
    // True when exactly one format exists. The right format depends on the rendered length,
    // unknown at this point, so having both files also forces a new render.
    const bool written = fs::exists(fileOf(dir, r, true)) != fs::exists(fileOf(dir, r, false));
    if (cache.value(r.name, "") == hash && written) continue;
    const Clip clip = renderRecipe(r);
    const bool ogg = asOgg(r, clip);
    const fs::path file = fileOf(dir, r, ogg);
    const std::vector<uint8_t> bytes = ogg ? encodeOgg(clip) : encodeWav(clip);
    if (bytes.empty() || !writeFileAtomically(file.string(), bytes)) {
      std::fprintf(stderr, "linkfall_synth: cannot write %s\n", file.string().c_str());
      // Returning here leaves the cache file as it was, so clips already redone in this run are
      // rendered again next time.
      return -1;
    }
    // One of the other format (an older build's) would be a second clip of the same name.
    fs::remove(fileOf(dir, r, !ogg), ec);
    cache[r.name] = hash;
    ++made;
  }
  std::string text = cache.dump(1);
  if (!writeFileAtomically(cachePath.string(), std::vector<uint8_t>(text.begin(), text.end()))) return -1;
  return made;
}

}  // namespace synth

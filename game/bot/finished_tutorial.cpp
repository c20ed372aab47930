/*
 * Moves a save folder's player record past the tutorial by decoding it, changing one field and
 * encoding it again. A file that cannot be decoded ends in failure and is left untouched.
 */
#include "game/bot/finished_tutorial.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "eng/platform/files.hpp"
#include "game/config/constant.hpp"
#include "game/data/save_text.hpp"

namespace bot {

bool FinishTutorial(const std::string& dataDir, std::string* problem) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(dataDir) / Constant::LOCAL_DATA_PATH;
  const fs::path file = folder / "DAT_PLAYER_INFO";
  nlohmann::json player = nlohmann::json::object();
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto text = DecodeSaveFile(bytes, Encry(), problem);
    if (!text) return false;
    // Parsing without exceptions yields a discarded value on bad text, which is not an object, so
    // the record starts over empty.
    player = nlohmann::json::parse(*text, nullptr, false);
    if (!player.is_object()) player = nlohmann::json::object();
  }
  const auto step = player.find("guideStep");
  // Anything but an integer 0 counts as progress, and returns success without writing.
  if (step != player.end() && !(step->is_number_integer() && *step == 0)) return true;
  player["guideStep"] = Constant::GUIDE_MAX_STEP + 1;
  const auto bytes = EncodeSaveFile(player.dump(), "DAT_PLAYER_INFO", Encry(), problem);
  if (!bytes) return false;
  fs::create_directories(folder, ec);
  if (!eng::files::writeAtomic(file.string(), *bytes, problem)) return false;
  return true;
}

}  // namespace bot

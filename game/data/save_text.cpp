/*
 * Converts save files to readable JSON and back through two layers: data_file for the stored
 * bytes, a JSON pass for the text inside. Decoding shows whatever object the file holds, while
 * encoding and the read check both go through RecordText, which picks a record type by file name
 * and so applies its field types. A failure at either layer ends the call, and nothing here reads
 * or writes the disk itself.
 */
#include "game/data/save_text.hpp"

#include <nlohmann/json.hpp>

#include "eng/core/json_parse.hpp"
#include "eng/platform/files.hpp"
#include "game/data/data_records.hpp"
#include "game/data/data_write_read.hpp"

namespace {

using Json = nlohmann::ordered_json;

// Goes through a default-constructed R, so a field missing from the text comes out with its
// default.
template <class R>
std::optional<std::string> Canonical(std::string_view text, std::string* problem) {
  R record;
  if (!FromJsonText(text, record, problem)) return std::nullopt;
  return ToJsonText(record);
}

std::optional<std::string> RecordText(std::string_view text, const std::string& fileName, std::string* problem) {
  if (fileName == "DAT_PLAYER_INFO") return Canonical<Dat_PlayerInfo>(text, problem);
  if (fileName == "DAT_ITEM_INFO") return Canonical<Dat_ItemInfo>(text, problem);
  if (fileName == "DAT_LEVEL_INFO") return Canonical<Dat_LevelInfo>(text, problem);
  if (fileName == "DAT_GAME_SETTING") return Canonical<Dat_GameSetting>(text, problem);
  if (fileName == "DAT_RANK_INFO") return Canonical<Dat_RankInfo>(text, problem);
  std::optional<Json> doc = eng::parseJson<Json>(text, problem);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    if (problem) *problem = std::string("expected a JSON object, got ") + doc->type_name();
    return std::nullopt;
  }
  return doc->dump(-1, ' ', true, Json::error_handler_t::replace);
}

}  // namespace

std::optional<std::string> DecodeSaveFile(std::string_view fileBytes, const Encry& encry, std::string* problem) {
  std::optional<std::string> text = data_file::Decode(fileBytes, encry, problem);
  if (!text) return std::nullopt;
  // ordered_json keeps the fields in file order; plain nlohmann::json would sort them by name.
  std::optional<Json> doc = eng::parseJson<Json>(*text, problem);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    if (problem) *problem = std::string("expected a JSON object, got ") + doc->type_name();
    return std::nullopt;
  }
  return doc->dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<std::string> EncodeSaveFile(std::string_view jsonText, const std::string& fileName, const Encry& encry,
                                          std::string* problem) {
  std::optional<std::string> text = RecordText(jsonText, fileName, problem);
  if (!text) return std::nullopt;
  std::string bytes = data_file::Encode(*text, encry);
  // The game refuses to read a record file beyond the store's read bound.
  if (bytes.size() > eng::files::kMaxReadBytes) {
    if (problem)
      *problem = "the record would be " + std::to_string(bytes.size()) + " bytes; the game reads at most " +
                 std::to_string(eng::files::kMaxReadBytes);
    return std::nullopt;
  }
  return bytes;
}

bool SaveFileReads(std::string_view fileBytes, const std::string& recordName, const Encry& encry, std::string* problem) {
  std::optional<std::string> text = data_file::Decode(fileBytes, encry, problem);
  // When Decode fails, `&&` skips RecordText, so Decode's reason stays in `problem`.
  return text && RecordText(*text, recordName, problem);
}

// Feeds arbitrary bytes to the save file reader, both as a file (unscrambled first) and
// as record text. Whatever reads as a record must write back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/data_records.hpp"
#include "game/data/data_write_read.hpp"
#include "game/data/save_text.hpp"

namespace {

template <class R>
void RoundTrip(std::string_view text) {
  R record;
  std::string problem;
  if (!FromJsonText(text, record, &problem)) {
    if (problem.empty()) __builtin_trap();
    return;
  }
  const std::string written = ToJsonText(record);
  for (unsigned char ch : written)
    if (ch < 32 || ch > 126) __builtin_trap();  // the file form must stay printable ASCII
  R again;
  if (!FromJsonText(written, again, &problem) || ToJsonText(again) != written) __builtin_trap();
}

void AllRecords(std::string_view text) {
  RoundTrip<Dat_PlayerInfo>(text);
  RoundTrip<Dat_ItemInfo>(text);
  RoundTrip<Dat_LevelInfo>(text);
  RoundTrip<Dat_GameSetting>(text);
  RoundTrip<Dat_RankInfo>(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Encry encry;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string problem;
  if (std::optional<std::string> text = data_file::Decode(bytes, encry, &problem)) AllRecords(*text);
  AllRecords(bytes);
  (void)DecodeSaveFile(bytes, encry, &problem);
  return 0;
}

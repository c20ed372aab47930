#include "saved_records.hpp"

#include <string>

#include "eng/platform/prefs.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/pref_keys.hpp"
#include "game/data/save_flush.hpp"

namespace {

// One record read back through its holder (loading, clamping, defaults for a missing file).
template <class Holder>
testing::AssertionResult SameAsSaved(const Holder& live, Holder& readBack, DataWriteRead& io) {
  readBack.Init(live.SAVE_JSON_PATH, io);
  const std::string saved = ToJsonText(readBack.data), held = ToJsonText(live.data);
  if (saved == held) return testing::AssertionSuccess();
  return testing::AssertionFailure() << live.SAVE_JSON_PATH << " on disk differs from the game's record\n  disk:   "
                                     << saved << "\n  memory: " << held;
}

testing::AssertionResult SamePrefs() {
  eng::Prefs saved;
  saved.open(eng::prefs().path());
  for (const std::string* key : {&PrefKeys::HINTS, &PrefKeys::REDUCED_MOTION, &PrefKeys::LANGUAGE_ID}) {
    const int def = *key == PrefKeys::LANGUAGE_ID ? PrefKeys::LANGUAGE_DEFAULT : *key == PrefKeys::HINTS ? 1 : 0;
    if (saved.getInt(*key, def) != eng::prefs().getInt(*key, def))
      return testing::AssertionFailure() << "preference " << *key << " is " << saved.getInt(*key, def)
                                         << " on disk, " << eng::prefs().getInt(*key, def) << " in the game";
  }
  for (const std::string* key : {&PrefKeys::AUDIO_BG, &PrefKeys::AUDIO_SOUND})
    if (saved.getFloat(*key, 1.f) != eng::prefs().getFloat(*key, 1.f))
      return testing::AssertionFailure() << "preference " << *key << " differs on disk";
  return testing::AssertionSuccess();
}

}  // namespace

testing::AssertionResult SavedRecordsMatchMemory() {
  if (!FlushSaves()) return testing::AssertionFailure() << "the records could not be written";
  const DataManager& live = DataManager::instance();
  DataWriteRead io(live.fileService()->savePath(), Encry());
  PlayerInfo player;
  ItemInfo items;
  LevelInfo levels;
  GameSetting settings;
  RankInfo rank;
  LevelInfo unplayed;  // a missing rank record is seeded from the record the game started with
  rank.levelInfo = &unplayed;
  for (testing::AssertionResult r :
       {SameAsSaved(live.playerInfo, player, io), SameAsSaved(live.itemInfo, items, io),
        SameAsSaved(live.levelInfo, levels, io), SameAsSaved(live.gameSetting, settings, io),
        SameAsSaved(live.rankInfo, rank, io), SamePrefs()})
    if (!r) return r;
  return testing::AssertionSuccess();
}

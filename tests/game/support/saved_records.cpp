/*
 * Checks that the files on disk would give back the records the game holds, by loading each file
 * into a fresh holder and comparing both sides as JSON text. MatchMemory flushes first, since an
 * unsaved change would otherwise look like a difference, then compares the records one by one and
 * the preferences last, stopping at the first mismatch. Between calls, loaded_ keeps the bytes and
 * loaded text of each file, so an unchanged file is read but not parsed again.
 */
#include "saved_records.hpp"

#include "eng/platform/prefs.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/pref_keys.hpp"
#include "game/data/save_flush.hpp"

namespace {

// What the game's loader makes of the record file now (defaults for a missing one).
template <class Holder>
std::string LoadedText(const Holder&, const std::string& folder, const std::string& name) {
  // The live holder passed in only supplies the type; loading goes into a new one, so the game's
  // record is not disturbed.
  DataWriteRead io(folder, Encry());
  Holder readBack;
  if constexpr (std::is_same_v<Holder, RankInfo>) {
    static const LevelInfo unplayed;  // a new leaderboard is seeded from the level record at start
    readBack.levelInfo = &unplayed;
  }
  readBack.Init(name, io);
  return ToJsonText(readBack.data);
}

}  // namespace

template <class Holder>
testing::AssertionResult SavedRecords::SameAsSaved(const Holder& live, const std::string& folder) {
  const std::string& name = live.SAVE_JSON_PATH;
  Loaded& l = loaded_[name];
  const eng::files::FileRead file = DataWriteRead::ReadFrom(folder + name);
  // The `read` flag makes the first call load even when the file is missing and its bytes equal
  // the empty ones of a new entry; otherwise the defaults would never be filled in.
  if (!l.read || file.bytes != l.bytes) l = {true, file.bytes, LoadedText(live, folder, name)};
  const std::string held = ToJsonText(live.data);
  if (l.text == held) return testing::AssertionSuccess();
  return testing::AssertionFailure() << name << " on disk differs from the game's record\n  disk:   " << l.text
                                     << "\n  memory: " << held;
}

testing::AssertionResult SavedRecords::SamePrefs() {
  eng::Prefs saved;
  // A second Prefs object opened on the same path sees what was written, not the values the
  // running game holds.
  saved.open(eng::prefs().path());
  for (const std::string* key : {&PrefKeys::HINTS, &PrefKeys::REDUCED_MOTION, &PrefKeys::LANGUAGE_ID}) {
    // Both sides use the same default, so a key absent from the file equals a default held in
    // memory: hints missing on disk and 1 in the game agree.
    const int def = *key == PrefKeys::LANGUAGE_ID ? PrefKeys::LANGUAGE_DEFAULT : *key == PrefKeys::HINTS ? 1 : 0;
    if (saved.getInt(*key, def) != eng::prefs().getInt(*key, def))
      return testing::AssertionFailure() << "preference " << *key << " is " << saved.getInt(*key, def)
                                         << " on disk, " << eng::prefs().getInt(*key, def) << " in the game";
  }
  // The comparison is exact, so a volume has to survive being written and read back without
  // rounding.
  for (const std::string* key : {&PrefKeys::AUDIO_BG, &PrefKeys::AUDIO_SOUND})
    if (saved.getFloat(*key, 1.f) != eng::prefs().getFloat(*key, 1.f))
      return testing::AssertionFailure() << "preference " << *key << " differs on disk";
  return testing::AssertionSuccess();
}

testing::AssertionResult SavedRecords::MatchMemory() {
  if (!FlushSaves()) return testing::AssertionFailure() << "the records could not be written";
  const DataManager& live = DataManager::instance();
  const std::string& folder = live.fileService()->savePath();
  if (auto r = SameAsSaved(live.playerInfo, folder); !r) return r;
  if (auto r = SameAsSaved(live.itemInfo, folder); !r) return r;
  if (auto r = SameAsSaved(live.levelInfo, folder); !r) return r;
  if (auto r = SameAsSaved(live.gameSetting, folder); !r) return r;
  if (auto r = SameAsSaved(live.rankInfo, folder); !r) return r;
  return SamePrefs();
}

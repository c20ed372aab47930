// The save store under faults: generations that bring back a damaged record, numbers out
// of range in an edited file, and writes that fail and are tried again.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "eng/core/log.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/record_limits.hpp"
#include "game/data/save_folder.hpp"
#include "game/data/save_generations.hpp"
#include "game/support/scene_fixture.hpp"
#include "game/support/table_fixture.hpp"
#include "game/support/temp_dir.hpp"
#include "support/disk_full.hpp"

namespace {

namespace fs = std::filesystem;
using save_generations::Name;

// Runs DataManager on a temporary folder, damages, edits or blocks its files, and checks what is
// loaded, what lies on disk and what the player is told. A typical test opens the folder, makes
// changes that are written at once, drops the manager with Remove(), alters files and opens again,
// as a restart would. Open() installs a `notify` that records the notices, and tests look at them
// after Step(). Edited files go through data_file::Encode, so they decode normally and differ in
// content alone.
const std::string kGarbage = "\xEF\xBB\xBF\x01\xFF\x80 damaged";

// The level must match exactly while the text may stand anywhere in the line, so a warning about a
// file does not satisfy a check for an error.
bool Logged(const eng::log::LogCapture& log, eng::log::Level level, const std::string& part) {
  for (const auto& e : log.entries())
    if (e.level == level && e.text.find(part) != std::string::npos) return true;
  return false;
}

struct SaveStore : SceneTest {
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(LoadTables({{"Item", R"([{"ID": "0"}, {"ID": "1"}])"}}));
  }
  // A DataManager on the folder, loaded as at start-up; it notes the notices it is given.
  DataManager& Open() {
    DataManager& d = DataManager::instance();
    // Set before the folder is loaded, so that notices about that load reach it. Returning true
    // means that the notice was taken; after false the manager offers it again.
    d.notify = [this](DataNotice n) {
      notices.push_back(n);
      return true;
    };
    d.Open(folder());
    return d;
  }
  std::string folder() const { return dir.file("save") + "/"; }
  std::string file(const std::string& name) const { return folder() + name; }
  // A file that does not decode comes back as "unreadable: " and the reason. Callers that pass
  // this to the JSON parser get an exception, which fails the test.
  std::string Decoded(const std::string& name) const {
    std::string problem;
    auto text = data_file::Decode(TempDir::Read(file(name)), Encry(), &problem);
    return text.value_or("unreadable: " + problem);
  }
  // A directory listing has no fixed order; the set makes the result comparable.
  std::set<std::string> Files() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder())) out.insert(e.path().filename().string());
    return out;
  }
  TempDir dir;
  std::vector<DataNotice> notices;
};

TEST_F(SaveStore, EachWriteRotatesTheLastThreeVersions) {
  DataManager& d = Open();
  // Four writes, levels 2 to 5. The record and generation 1 both hold 5, generation 2 holds 4 and
  // generation 3 holds 3, while level 2 has been rotated out: four files, but three versions.
  for (int level = 2; level <= 5; ++level) d.levelInfo.Level(level);
  auto levelIn = [&](const std::string& name) {
    return nlohmann::json::parse(Decoded(name)).value("currentLevel", -1);
  };
  EXPECT_EQ(levelIn("DAT_LEVEL_INFO"), 5);
  EXPECT_EQ(levelIn(Name("DAT_LEVEL_INFO", 1)), 5);
  EXPECT_EQ(levelIn(Name("DAT_LEVEL_INFO", 2)), 4);
  EXPECT_EQ(levelIn(Name("DAT_LEVEL_INFO", 3)), 3);
  EXPECT_FALSE(fs::exists(file("DAT_LEVEL_INFO.gen-4")));
  EXPECT_EQ(Files(), (std::set<std::string>{"DAT_LEVEL_INFO", "DAT_LEVEL_INFO.gen-1", "DAT_LEVEL_INFO.gen-2",
                                            "DAT_LEVEL_INFO.gen-3"}));
}

struct Restore {
  const char* name;
  std::vector<std::string> damaged;  // files damaged after the writes of levels 2, 3, 4
  int level;                         // the level loaded afterwards (1: the defaults)
};

class DamagedRecord : public SaveStore, public ::testing::WithParamInterface<Restore> {};

TEST_P(DamagedRecord, LoadsTheNewestGenerationThatReads) {
  {
    DataManager& d = Open();
    // Afterwards the record and generation 1 hold 4, generation 2 holds 3 and generation 3 holds
    // 2. Damage to the record alone therefore still gives 4, and damage to generation 1 as well
    // gives 3.
    for (int level = 2; level <= 4; ++level) d.levelInfo.Level(level);
    // Drops the manager, so the next Open() starts with a new one that has to read the files.
    DataManager::instance().Remove();
  }
  std::map<std::string, std::string> before;
  // The name at the end makes the bytes of each damaged file different, so the comparison below
  // also catches a file set aside under another one's name.
  for (const std::string& name : GetParam().damaged) TempDir::Write(file(name), before[name] = kGarbage + name);
  eng::log::LogCapture log;
  DataManager& d = Open();
  EXPECT_EQ(d.levelInfo.Level(), GetParam().level);
  for (const auto& [name, bytes] : before)
    EXPECT_EQ(TempDir::Read(file(name + ".corrupt-1")), bytes) << name << " is kept aside as it was";
  // The writes used levels 2 to 4, so a loaded level of 1 cannot have come from a generation.
  const bool restored = GetParam().level != 1;
  EXPECT_EQ(d.levelInfo.restored, restored);
  EXPECT_EQ(d.RestoredRecords(), restored ? std::vector<std::string>{"DAT_LEVEL_INFO"} : std::vector<std::string>{});
  if (restored) {
    EXPECT_EQ(nlohmann::json::parse(Decoded("DAT_LEVEL_INFO")).value("currentLevel", -1), GetParam().level)
        << "the generation is back in the record's place";
  } else {
    // The damaged file was moved aside and loading the defaults writes nothing, so the record's
    // place stays empty.
    EXPECT_FALSE(fs::exists(file("DAT_LEVEL_INFO")));
  }
  EXPECT_TRUE(Logged(log, eng::log::Level::Error, restored ? "restored from" : "starting from defaults"));
  EXPECT_EQ(d.LostRecords(), restored ? std::vector<std::string>{} : std::vector<std::string>{"DAT_LEVEL_INFO"});
  Step();
  const DataNotice told = restored ? DataNotice::ProgressRestored : DataNotice::ProgressLost;
  EXPECT_EQ(notices, std::vector<DataNotice>{told}) << "the player hears of a restore and of a loss alike";
  // Ten more frames, in case the notice were given again on a later one.
  Step(10);
  EXPECT_EQ(notices.size(), 1u) << "told once";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedRecord,
    ::testing::Values(Restore{"RecordOnlyRestoresTheThirdWrite", {"DAT_LEVEL_INFO"}, 4},
                      Restore{"NewestGenerationTooRestoresTheOneBefore", {"DAT_LEVEL_INFO", "DAT_LEVEL_INFO.gen-1"}, 3},
                      Restore{"AllGenerationsLoadDefaults",
                              {"DAT_LEVEL_INFO", "DAT_LEVEL_INFO.gen-1", "DAT_LEVEL_INFO.gen-2", "DAT_LEVEL_INFO.gen-3"},
                              1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStore, AGenerationOfTheWrongShapeDoesNotCount) {
  {
    DataManager& d = Open();
    d.levelInfo.Level(2);
    d.levelInfo.Level(3);
    DataManager::instance().Remove();
  }
  TempDir::Write(file("DAT_LEVEL_INFO"), kGarbage);
  // This decodes and parses, but the level is text where a number is needed. Generation 1 is
  // therefore passed over and set aside like damaged bytes, and generation 2, from the first
  // write, supplies level 2.
  TempDir::Write(file(Name("DAT_LEVEL_INFO", 1)), data_file::Encode(R"({"currentLevel": "three"})", Encry()));
  DataManager& d = Open();
  EXPECT_EQ(d.levelInfo.Level(), 2);
  EXPECT_TRUE(fs::exists(file("DAT_LEVEL_INFO.gen-1.corrupt-1")));
}

// Values a damaged or edited file may hold, and what is loaded instead.
struct OutOfRange {
  const char* name;
  const char* file;
  // A pointer that owns nothing: the long texts below are strings at namespace scope because their
  // c_str() has to stay valid until the test has run.
  const char* json;
  std::function<int(DataManager&)> read;
  int loaded;
};

class EditedRecord : public SaveStore, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(EditedRecord, IsClampedWithAWarning) {
  // The folder holds no generations here, so the expected value can come only from clamping what
  // the file says.
  TempDir::Write(file(GetParam().file), data_file::Encode(GetParam().json, Encry()));
  eng::log::LogCapture log;
  DataManager& d = Open();
  EXPECT_EQ(GetParam().read(d), GetParam().loaded);
  EXPECT_TRUE(Logged(log, eng::log::Level::Warning, GetParam().file)) << "the warning names the file";
}

using record_limits::kMaxCount;
using record_limits::kMaxLevel;
// 21 three-byte characters (63 bytes) fit the 64-byte cap; the 22nd would be cut in half.
const std::string kLongNick = R"({"nick": ")" + [] {
  std::string s;
  // The raw string keeps the backslash, so the JSON parser makes the character. 10,000 escapes of
  // six characters become 30,000 bytes of UTF-8, far over the cap.
  for (int i = 0; i < 10'000; ++i) s += R"(\u96ea)";
  return s;
}() + "\"}";
// One-byte characters fill the cap exactly, so 64 is expected here where the nickname gives 63.
const std::string kLongRival = R"({"leaderboards": [{"name": ")" + std::string(30'000, 'x') + "\"}]}";
const std::string kManyLines = [] {
  // The first {} is written here and the loop adds 99,999 more, which makes 100,000 lines.
  std::string s = R"({"leaderboards": [{})";
  for (int i = 1; i < 100'000; ++i) s += ",{}";
  return s + "]}";
}();
// 2147483647 and -2147483648 are the ends of a 32-bit int, so they still read as numbers and test
// the limits, not the parser. The lower limits differ: an item count may go down to -kMaxCount, a
// rival's weight stops at 0 and the current level at 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, EditedRecord,
    ::testing::Values(
        OutOfRange{"CurrentLevel", "DAT_LEVEL_INFO", R"({"currentLevel": 2147483647})",
                   [](DataManager& d) { return d.levelInfo.Level(); }, kMaxLevel},
        OutOfRange{"CurrentLevelBelowOne", "DAT_LEVEL_INFO", R"({"currentLevel": -5})",
                   [](DataManager& d) { return d.levelInfo.Level(); }, 1},
        OutOfRange{"Stars", "DAT_LEVEL_INFO", R"({"levelStarMapping": {"1": {"mapID": 1, "star": 2147483647}}})",
                   [](DataManager& d) { return d.levelInfo.QueryLevelStarInfo(1); }, 3},
        OutOfRange{"Gold", "DAT_ITEM_INFO", R"({"items": {"0": 2147483647}})",
                   [](DataManager& d) { return d.itemInfo.GetItemNum("0"); }, kMaxCount},
        OutOfRange{"DebtOfItems", "DAT_ITEM_INFO", R"({"items": {"1": -2147483648}})",
                   [](DataManager& d) { return d.itemInfo.GetItemNum("1"); }, -kMaxCount},
        OutOfRange{"StarCounter", "DAT_PLAYER_INFO", R"({"starCount": 2147483647})",
                   [](DataManager& d) { return d.playerInfo.StarCount(); }, kMaxCount},
        OutOfRange{"LongNickname", "DAT_PLAYER_INFO", kLongNick.c_str(),
                   [](DataManager& d) { return int(d.playerInfo.data.nick.size()); }, 63},
        OutOfRange{"RivalCatchUpStep", "DAT_RANK_INFO", R"({"leaderboards": [{"name": "Al", "FS": 2147483647}]})",
                   [](DataManager& d) { return d.rankInfo.Leaderboards()[0].FS; }, kMaxCount},
        OutOfRange{"RivalWeight", "DAT_RANK_INFO", R"({"leaderboards": [{"name": "Al", "s2w": -2147483648}]})",
                   [](DataManager& d) { return d.rankInfo.Leaderboards()[0].s2w; }, 0},
        OutOfRange{"LongRivalName", "DAT_RANK_INFO", kLongRival.c_str(),
                   [](DataManager& d) { return int(d.rankInfo.Leaderboards()[0].name.size()); }, 64},
        OutOfRange{"LeaderboardLines", "DAT_RANK_INFO", kManyLines.c_str(),
                   [](DataManager& d) { return int(d.rankInfo.Leaderboards().size()); },
                   int(record_limits::kMaxRankLines)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStore, CountsStopAtTheirLimitsInsteadOfWrapping) {
  TempDir::Write(file("DAT_ITEM_INFO"), data_file::Encode(R"({"items": {"0": 2147483647, "1": -2147483648}})", Encry()));
  TempDir::Write(file("DAT_LEVEL_INFO"),
                 data_file::Encode(R"({"levelStarMapping": {"1": {"star": 2147483647}, "2": {"star": 2147483647}}})",
                                   Encry()));
  DataManager& d = Open();
  d.itemInfo.AddItem("0", 100);
  EXPECT_EQ(d.itemInfo.GetItemNum("0"), kMaxCount);
  // kMaxCount + INT_MAX does not fit in an int, so a plain addition before the comparison would
  // overflow.
  d.itemInfo.AddItem("0", INT_MAX);
  EXPECT_EQ(d.itemInfo.GetItemNum("0"), kMaxCount);
  // The same at the other end: the count was loaded as -kMaxCount, and taking INT_MAX away must
  // leave it there.
  d.itemInfo.DelItem("1", INT_MAX);
  EXPECT_EQ(d.itemInfo.GetItemNum("1"), -kMaxCount);
  // Both levels were clamped to 3 stars on loading, so the sum is 3 + 3 = 6.
  EXPECT_EQ(d.levelInfo.QueryGetStarCount(2), 6);
}

TEST_F(SaveStore, AFailedSaveIsToldOnceAndRetriedUntilItLands) {
  DataManager& d = Open();
  fs::create_directories(dir.str());
  // Must happen before the first change, while the path is still free; once a record had been
  // written, a folder would stand there.
  TempDir::Write(dir.file("save"), "a file where the save folder must be");  // fails even as root
  eng::log::LogCapture log;
  d.levelInfo.Level(5);
  // A second record fails as well, yet the two failures together give one notice.
  d.playerInfo.StarCount(2);
  Step();
  EXPECT_EQ(notices, std::vector<DataNotice>{DataNotice::CannotSave});
  d.levelInfo.Level(6);
  // Frames are a sixtieth of a second, so this covers three retry intervals, with the folder still
  // blocked throughout.
  Step(int(DataManager::kRetrySeconds * 60) * 3);
  EXPECT_EQ(notices.size(), 1u) << "told once while saving keeps failing";
  EXPECT_TRUE(Logged(log, eng::log::Level::Error, "cannot write"));

  fs::remove(dir.file("save"));
  // One interval and one frame, enough for the next retry wherever in its interval the manager
  // stood.
  Step(int(DataManager::kRetrySeconds * 60) + 1);
  // The retry writes the data as it is now, level 6, and not the level 5 of the first failed
  // attempt.
  EXPECT_EQ(nlohmann::json::parse(Decoded("DAT_LEVEL_INFO")).value("currentLevel", -1), 6)
      << "written by a retry, without another change";
  EXPECT_EQ(nlohmann::json::parse(Decoded("DAT_PLAYER_INFO")).value("starCount", -1), 2);

  {  // a full disk this time
    // The disk counts as full while this object lives, so both the change and the frame have to be
    // inside the scope.
    DiskFull full;
    d.itemInfo.AddItem("0", 3);
    Step();
  }
  EXPECT_EQ(notices, (std::vector<DataNotice>{DataNotice::CannotSave, DataNotice::CannotSave}))
      << "a new failure after saving worked again is told again";
}

TEST_F(SaveStore, ANoticeNotTakenIsOfferedAgain) {
  DataManager& d = Open();
  int offered = 0;
  // Refuses twice and accepts the third offer. It is assigned after Open(), which installs the
  // fixture's own `notify` and would replace this one.
  d.notify = [&](DataNotice) { return ++offered >= 3; };
  TempDir::Write(dir.file("save"), "blocks the folder");
  d.levelInfo.Level(2);
  // More frames than the three offers need, so a notice offered again after being taken would push
  // the count past 3.
  Step(10);
  EXPECT_EQ(offered, 3);
}

TEST_F(SaveStore, TheFolderListsRecordsGenerationsAndWhatWasSetAside) {
  {
    DataManager& d = Open();
    d.levelInfo.Level(2);
    // The second write leaves level 3 in the record and generation 1, and level 2 in generation 2.
    // The player record is written once, so it has generation 1 alone.
    d.levelInfo.Level(3);
    d.playerInfo.StarCount(1);
    DataManager::instance().Remove();
  }
  TempDir::Write(file("DAT_LEVEL_INFO.gen-2"), kGarbage);
  TempDir::Write(file("DAT_LEVEL_INFO.corrupt-1"), kGarbage);
  std::vector<std::string> lines;
  // A file that neither reads nor reports a problem is shown as "-". The file set aside holds the
  // same bytes as generation 2, but it is not checked, so it does not count as damaged.
  for (const SaveFolderFile& f : ListSaveFolder(folder(), Encry()))
    lines.push_back(f.file + " " + std::to_string(int(f.name.kind)) + " " + f.name.record + " " +
                    std::to_string(f.name.generation) + " " + (f.reads ? "reads" : f.problem.empty() ? "-" : "damaged"));
  using K = save_generations::FileName::Kind;
  // Builds an expected line in the format of the loop above; the two have to change together.
  auto line = [](const char* file, K kind, const char* record, int gen, const char* state) {
    return std::string(file) + " " + std::to_string(int(kind)) + " " + record + " " + std::to_string(gen) + " " + state;
  };
  // Compared as a vector, so the order by file name is part of what is tested.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       line("DAT_LEVEL_INFO", K::Record, "DAT_LEVEL_INFO", 0, "reads"),
                       line("DAT_LEVEL_INFO.corrupt-1", K::SetAside, "DAT_LEVEL_INFO", 0, "-"),
                       line("DAT_LEVEL_INFO.gen-1", K::Generation, "DAT_LEVEL_INFO", 1, "reads"),
                       line("DAT_LEVEL_INFO.gen-2", K::Generation, "DAT_LEVEL_INFO", 2, "damaged"),
                       line("DAT_PLAYER_INFO", K::Record, "DAT_PLAYER_INFO", 0, "reads"),
                       line("DAT_PLAYER_INFO.gen-1", K::Generation, "DAT_PLAYER_INFO", 1, "reads"),
                   }));
}

TEST_F(SaveStore, RestoringByHandKeepsAnEditedRecordAside) {
  {
    DataManager& d = Open();
    d.levelInfo.Level(2);
    d.levelInfo.Level(3);
    DataManager::instance().Remove();
  }
  // A readable record, which an ordinary load would accept as level 77; going back to an older
  // level takes the explicit call.
  const std::string edited = data_file::Encode(R"({"currentLevel": 77})", Encry());
  TempDir::Write(file("DAT_LEVEL_INFO"), edited);
  std::string problem, done;
  // Two writes left generations 1 and 2, so asking for 3 has to fail and name the file that is not
  // there.
  EXPECT_FALSE(RestoreByHand(folder(), "DAT_LEVEL_INFO", 3, Encry(), &problem, &done));
  EXPECT_NE(problem.find("no DAT_LEVEL_INFO.gen-3"), std::string::npos) << problem;
  ASSERT_TRUE(RestoreByHand(folder(), "DAT_LEVEL_INFO", 2, Encry(), &problem, &done)) << problem;
  EXPECT_EQ(TempDir::Read(file("DAT_LEVEL_INFO.corrupt-1")), edited);
  // The generation is copied and not moved, so it is still in the folder afterwards.
  EXPECT_EQ(TempDir::Read(file("DAT_LEVEL_INFO")), TempDir::Read(file("DAT_LEVEL_INFO.gen-2")));
  // RestoreByHand works on the files alone, with the manager already removed; opening now shows
  // that the restored record loads.
  DataManager& d = Open();
  EXPECT_EQ(d.levelInfo.Level(), 2);
}

}  // namespace

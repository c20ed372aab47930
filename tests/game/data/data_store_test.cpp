/*
 * Runs the save records against a temporary folder. A test builds a Store, changes a record
 * through its setters, and then reads the files, or a second Store on the same folder, to see what
 * reached the disk. Unlike the frame-end tests, the writer here is not deferred, so a setter
 * writes before it returns. The damage tests go the other way: they plant a file first and watch
 * what loading makes of it. Files are compared both as raw bytes and as decoded text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "eng/core/log.hpp"
#include "game/data/analytics_hooks.hpp"
#include "game/data/data_holders.hpp"
#include "game/data/data_write_read.hpp"
#include "game/support/table_fixture.hpp"
#include "game/support/temp_dir.hpp"
#include "support/disk_full.hpp"

namespace {

namespace fs = std::filesystem;

// The five holders on one save folder, loaded the way DataManager loads them.
struct Store {
  // The order matters: the level record is loaded and linked before the rank record, because the
  // player's own row in a new leaderboard takes its stars from it. The holders are handed io by
  // reference, and io is declared first, so it is built before them and destroyed after them.
  explicit Store(const std::string& dir) : io(dir + "/save/", Encry()) {
    player.Init("DAT_PLAYER_INFO", io);
    items.Init("DAT_ITEM_INFO", io);
    levels.Init("DAT_LEVEL_INFO", io);
    settings.Init("DAT_GAME_SETTING", io);
    rank.levelInfo = &levels;
    rank.Init("DAT_RANK_INFO", io);
  }
  DataWriteRead io;
  PlayerInfo player;
  ItemInfo items;
  LevelInfo levels;
  GameSetting settings;
  RankInfo rank;
};

struct DataStore : ::testing::Test {
  void SetUp() override {
    // The leaderboard rows are listed with ID 2 before ID 1, so a test can tell key order from row
    // order. The gap in the item IDs shows that default items follow the table's IDs and not a
    // running count.
    ASSERT_TRUE(LoadTables({
        {"Item", R"([{"ID": "0"}, {"ID": "1"}, {"ID": "5"}])"},
        {"Leaderboard", R"([{"ID": 2, "Name": "Bo", "ChangeNu": 4, "S1W": 1, "S2W": 2, "S3W": 3},
                            {"ID": 1, "Name": "Al", "FStrategy": 7, "FS": 8, "FWait": 9}])"},
    }));
  }
  std::string SaveFile(const std::string& name) const { return dir.file("save/" + name); }
  // A decoding failure is reported with its reason but does not stop the test; the empty text
  // returned then fails the caller's comparison as well.
  std::string Unscrambled(const std::string& name) const {
    std::string problem;
    auto text = data_file::Decode(TempDir::Read(SaveFile(name)), Encry(), &problem);
    EXPECT_TRUE(text) << problem;
    return text.value_or("");
  }
  TempDir dir;
};

TEST_F(DataStore, FirstStartWritesNothingUntilTheFirstChange) {
  Store s(dir.str());
  EXPECT_FALSE(fs::exists(dir.file("save"))) << "a first start must leave no trace";
  s.player.StarCount(3);
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir.file("save"))) files.push_back(e.path().filename().string());
  // A directory iterator gives no fixed order, so the names are sorted before they are compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"DAT_PLAYER_INFO", "DAT_PLAYER_INFO.gen-1"}))
      << "the changed record and its newest generation";
}

TEST_F(DataStore, NewRecordsHoldTheDefaults) {
  Store s(dir.str());
  EXPECT_EQ(s.player.data.uid, 1001);
  EXPECT_EQ(s.player.data.nick, "Wobbin");
  EXPECT_EQ(s.player.LevelChestIdx(), 1);
  EXPECT_EQ(s.levels.Level(), 1);
  EXPECT_EQ(s.levels.EnterLevel(), 1);
  EXPECT_TRUE(s.settings.EnableBGM());
  EXPECT_TRUE(s.settings.EnableSfx());
  std::vector<std::pair<std::string, int>> items(s.items.data.items.begin(), s.items.data.items.end());
  EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{{"0", 0}, {"1", 0}, {"5", 0}}));
}

TEST_F(DataStore, NewLeaderboardIsMeThenRivalsInKeyOrder) {
  fs::create_directories(dir.file("save"));
  {
    Store first(dir.str());
    // Level 3 is the limit for counting: levels 1 and 2 give 3 + 2 = 5 stars, and the star of
    // level 4 stays out.
    first.levels.Level(3);
    first.levels.UpdateInfo(1, 1, 3);
    first.levels.UpdateInfo(2, 2, 2);
    first.levels.UpdateInfo(4, 4, 1);  // above the current level: not counted
    // With no rank record to load, the second Store has to build the leaderboard anew, this time
    // from the level record saved above. The remove does not fail if the file was never written.
    fs::remove(SaveFile("DAT_RANK_INFO"));
  }
  Store s(dir.str());
  const auto& board = s.rank.Leaderboards();
  ASSERT_EQ(board.size(), 3u);
  EXPECT_EQ(board[0].name, "me");
  EXPECT_EQ(board[0].starsCount, 5);
  EXPECT_EQ(board[1].name, "Al");
  EXPECT_EQ(board[1].FWait, 9);
  EXPECT_EQ(board[2].name, "Bo");
  EXPECT_EQ(board[2].ChangeNum, 4);
  EXPECT_EQ(board[2].s3w, 3);
  EXPECT_EQ(board[2].starsCount, 0);
}

TEST_F(DataStore, ChangesSurviveARestart) {
  {
    Store s(dir.str());
    // Assigning to a field of data saves nothing by itself. The setter on the next line writes the
    // whole record and takes the nickname along.
    s.player.data.nick = "Zoë 雪 🙂";
    s.player.guideStep(4);
    s.items.AddItem("0", 120);
    // Item 1 starts at 0, so taking 2 leaves -2. Item 9 is not in the table, and its count is
    // still stored and read back.
    s.items.DelItem("1", 2);
    s.items.FixItem("9", 7);
    s.settings.EnableBGM(false);
    s.settings.NowTime(55);
    // This is a copy, so editing it leaves the record alone until the changed list is handed back
    // through the setter below.
    auto board = s.rank.Leaderboards();
    board[1].starsCount = 12;
    s.rank.Leaderboards(board);
  }
  Store s(dir.str());
  EXPECT_EQ(s.player.data.nick, "Zoë 雪 🙂");
  EXPECT_EQ(s.player.guideStep(), 4);
  EXPECT_EQ(s.items.GetItemNum("0"), 120);
  EXPECT_EQ(s.items.GetItemNum("1"), -2) << "spending has no lower bound";
  EXPECT_EQ(s.items.GetItemNum("9"), 7);
  EXPECT_FALSE(s.settings.EnableBGM());
  EXPECT_EQ(s.settings.NowTime(), 55);
  EXPECT_EQ(s.rank.Leaderboards()[1].starsCount, 12);
}

TEST_F(DataStore, FilesAreBomThenScrambledAsciiWithEscapes) {
  Store s(dir.str());
  s.player.data.nick = "Zoë 雪";
  s.player.SaveInfo();
  const std::string raw = TempDir::Read(SaveFile("DAT_PLAYER_INFO"));
  ASSERT_EQ(raw.substr(0, 3), "\xEF\xBB\xBF");
  for (unsigned char c : raw.substr(3)) ASSERT_LT(c, 128);
  EXPECT_EQ(Unscrambled("DAT_PLAYER_INFO"),
            R"({"uid":1001,"nick":"Zo\u00eb \u96ea","guideStep":0,"starCount":0,"starChestCount":0,)"
            R"("levelChestIdx":1,"AdNum":0,"starsGainedCounted":0,"starMeter":0})");
}

TEST_F(DataStore, UpdateInfoKeepsTheFirstMapAndTheBestStars) {
  Store s(dir.str());
  s.levels.UpdateInfo(5, 5, 2);
  // A repeat for level 5 brings map 9 and one star: the map stays 5 and the stars stay 2. The
  // later call with three stars raises the stars to 3.
  s.levels.UpdateInfo(5, 9, 1);
  EXPECT_EQ(s.levels.QueryLevelMapId(5), 5);
  EXPECT_EQ(s.levels.QueryLevelStarInfo(5), 2);
  s.levels.UpdateInfo(5, 9, 3);
  EXPECT_EQ(s.levels.QueryLevelStarInfo(5), 3);
  // A level without an entry answers -1 for its map but 0 for its stars, so only the map id tells
  // an unknown level from one stored with no stars.
  EXPECT_EQ(s.levels.QueryLevelMapId(6), -1);
  EXPECT_EQ(s.levels.QueryLevelStarInfo(6), 0);
  Store again(dir.str());
  EXPECT_EQ(again.levels.QueryLevelMapId(5), 5);
}

TEST_F(DataStore, StarCountSumsLevelsUpToTheCount) {
  Store s(dir.str());
  s.levels.data.levelStarMapping.set("1", {1, 3});
  s.levels.data.levelStarMapping.set("2", {2, 2});
  s.levels.data.levelStarMapping.set("3", {3, 1});
  // As text "10" sorts before "3", so the limit has to be compared as a number. Up to 3 the sum is
  // 3 + 2 + 1 = 6; up to 10 it gains 3 and becomes 9.
  s.levels.data.levelStarMapping.set("10", {10, 3});
  s.levels.data.levelStarMapping.set("bonus", {1, 3});  // not a level number: skipped
  EXPECT_EQ(s.levels.QueryGetStarCount(3), 6);
  EXPECT_EQ(s.levels.QueryGetStarCount(10), 9);
  EXPECT_EQ(s.levels.QueryGetStarCount(0), 0);
}

TEST_F(DataStore, ReadingAnUnknownItemAddsItInMemoryOnly) {
  Store s(dir.str());
  EXPECT_EQ(s.items.GetItemNum("42"), 0);
  EXPECT_TRUE(s.items.data.items.contains("42"));
  EXPECT_FALSE(fs::exists(SaveFile("DAT_ITEM_INFO")));
}

TEST_F(DataStore, RaisingCountersReportsUserProperties) {
  std::vector<std::pair<std::string, int>> reported;
  // The hook is shared by the whole process and captures a local by reference, so it is cleared
  // below before that local goes away.
  analyticsHooks().userProperty = [&](const std::string& name, int v) { reported.emplace_back(name, v); };
  Store s(dir.str());
  s.player.AdNum(2);
  s.player.AdNum(1);  // lowering is not reported
  s.levels.EnterLevel(4);
  // Entering the same level again is no rise, so only the step from the default 1 to 4 is
  // reported.
  s.levels.EnterLevel(4);
  analyticsHooks().userProperty = nullptr;
  EXPECT_EQ(reported, (std::vector<std::pair<std::string, int>>{{"AdNum", 2}, {"max_level_id", 4}}));
}

struct Damage {
  const char* name;
  std::string bytes;  // file content; scrambled with the save key when `scramble`
  bool scramble;
};

class DamagedFile : public DataStore, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsKeptAsideAndDefaultsLoad) {
  std::string content = GetParam().bytes;
  // Scrambling the bad text lets it pass the decoder, so these cases fail later, at the JSON or at
  // a field's type. The garbage case stays raw and fails in the decoder itself.
  if (GetParam().scramble) content = data_file::Encode(content, Encry());
  TempDir::Write(SaveFile("DAT_LEVEL_INFO"), content);
  // The capture starts before the Store so that it sees the loading. The single entry expected
  // below also means that the four records with no file log nothing.
  eng::log::LogCapture log;
  Store s(dir.str());
  EXPECT_EQ(s.levels.Level(), 1);
  EXPECT_TRUE(s.levels.data.levelStarMapping.empty());
  EXPECT_FALSE(fs::exists(SaveFile("DAT_LEVEL_INFO")));
  EXPECT_EQ(TempDir::Read(SaveFile("DAT_LEVEL_INFO.corrupt-1")), content) << "the damaged file is kept as it was";
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, eng::log::Level::Error);
  EXPECT_NE(log.entries()[0].text.find(SaveFile("DAT_LEVEL_INFO")), std::string::npos) << log.entries()[0].text;
  EXPECT_NE(log.entries()[0].text.find("corrupt-1"), std::string::npos);
}

// The damage's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    ::testing::Values(Damage{"Garbage", "\xEF\xBB\xBF\x01\xFF\x80 not ours", false},
                      Damage{"NotJson", "{\"currentLevel\": ", true},
                      Damage{"NotAnObject", "[1, 2]", true},
                      Damage{"WrongFieldType", R"({"currentLevel": "seven"})", true},
                      Damage{"WrongEntryType", R"({"levelStarMapping": {"1": {"star": "3"}}})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataStore, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
  TempDir::Write(SaveFile("DAT_PLAYER_INFO"), data_file::Encode(R"({"nick": "Ann", "hearts": 5})", Encry()));
  Store s(dir.str());
  EXPECT_EQ(s.player.data.nick, "Ann");
  EXPECT_EQ(s.player.data.uid, 1001);
  EXPECT_EQ(s.player.LevelChestIdx(), 1);
}

TEST_F(DataStore, FailedWriteLeavesTheOldFileIntact) {
  Store s(dir.str());
  s.player.StarCount(1);
  const std::string before = TempDir::Read(SaveFile("DAT_PLAYER_INFO"));
  eng::log::LogCapture log;
  {
    // Writes fail while this object lives. Its scope ends before the next save, which needs a
    // working disk again.
    DiskFull full;
    s.player.StarCount(2);
  }
  EXPECT_EQ(TempDir::Read(SaveFile("DAT_PLAYER_INFO")), before);
  EXPECT_EQ(TempDir::Read(SaveFile("DAT_PLAYER_INFO.gen-1")), before) << "a failed write is no generation";
  EXPECT_EQ(s.player.StarCount(), 2) << "memory stays the truth";
  EXPECT_FALSE(log.entries().empty());
  // Each save writes the whole record from memory, so the next successful one makes up for the
  // write that failed.
  s.player.StarCount(3);
  Store again(dir.str());
  EXPECT_EQ(again.player.StarCount(), 3);
}

TEST_F(DataStore, ServerRecordReplacesTheDataWithoutSaving) {
  Store s(dir.str());
  // The key must be spelled as the record's JSON spells it: another spelling would count as an
  // unknown field and leave the music at its default, on.
  EXPECT_TRUE(s.settings.LoadServerInfo(R"({"enabelBgm": false, "nowTime": 9})"));
  EXPECT_FALSE(s.settings.EnableBGM());
  EXPECT_EQ(s.settings.NowTime(), 9);
  EXPECT_FALSE(fs::exists(SaveFile("DAT_GAME_SETTING")));
  eng::log::LogCapture log;
  // Text that does not parse is refused without touching the record, so the time keeps the 9 from
  // the call before.
  EXPECT_FALSE(s.settings.LoadServerInfo("{oops"));
  EXPECT_EQ(s.settings.NowTime(), 9);
}

}  // namespace

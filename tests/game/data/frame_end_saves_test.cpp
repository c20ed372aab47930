// Frame-end writing of the save store: the changes of one frame reach the disk at its
// flush, once per record, and a record saved with the bytes its file holds is not written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/data/data_holders.hpp"
#include "game/data/data_write_read.hpp"
#include "game/data/save_generations.hpp"
#include "game/support/table_fixture.hpp"
#include "game/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct FrameEndSaves : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(LoadTables({{"Item", R"([{"ID": "0"}, {"ID": "1"}])"}, {"Leaderboard", "[]"}}));
    io.SetDeferred(true);
    player.Init("DAT_PLAYER_INFO", io);
    items.Init("DAT_ITEM_INFO", io);
    levels.Init("DAT_LEVEL_INFO", io);
    settings.Init("DAT_GAME_SETTING", io);
  }
  std::string File(const std::string& name) const { return dir.file("save/" + name); }
  // How often `record` was written: its generations count the writes, up to three.
  int Writes(const std::string& record) const {
    int n = 0;
    for (int g = 1; g <= save_generations::kCount; ++g) n += fs::exists(File(save_generations::Name(record, g)));
    return n;
  }

  TempDir dir;
  DataWriteRead io{dir.file("save/"), Encry()};
  PlayerInfo player;
  ItemInfo items;
  LevelInfo levels;
  GameSetting settings;
};

TEST_F(FrameEndSaves, AFrameThatChangesThreeRecordsWritesThreeFilesOnce) {
  // One frame: three records, each changed more than once in a row.
  items.AddItem("0", 5);
  items.AddItem("0", 5);
  player.StarCount(1);
  player.StarCount(2);
  levels.Level(2);
  levels.UpdateInfo(1, 1, 3);
  EXPECT_FALSE(fs::exists(File("DAT_ITEM_INFO"))) << "written before the frame ended";
  ASSERT_TRUE(io.Flush());
  for (const char* record : {"DAT_PLAYER_INFO", "DAT_ITEM_INFO", "DAT_LEVEL_INFO"}) {
    SCOPED_TRACE(record);
    EXPECT_TRUE(fs::exists(File(record)));
    EXPECT_EQ(Writes(record), 1);
  }
  EXPECT_FALSE(fs::exists(File("DAT_GAME_SETTING"))) << "an unchanged record was written";

  // What was flushed is what the records hold.
  DataWriteRead reader(dir.file("save/"), Encry());
  PlayerInfo p;
  ItemInfo i;
  LevelInfo l;
  p.Init("DAT_PLAYER_INFO", reader);
  i.Init("DAT_ITEM_INFO", reader);
  l.Init("DAT_LEVEL_INFO", reader);
  EXPECT_EQ(p.data.starCount, 2);
  EXPECT_EQ(i.GetItemNum("0"), 10);
  EXPECT_EQ(l.data.currentLevel, 2);
  EXPECT_EQ(l.QueryLevelStarInfo(1), 3);

  // The next frames: nothing changed, or changed back to what is on disk.
  ASSERT_TRUE(io.Flush());
  player.StarCount(2);
  items.AddItem("0", 1);
  items.DelItem("0", 1);
  ASSERT_TRUE(io.Flush());
  EXPECT_FALSE(io.HasPending());
  for (const char* record : {"DAT_PLAYER_INFO", "DAT_ITEM_INFO", "DAT_LEVEL_INFO"}) EXPECT_EQ(Writes(record), 1) << record;

  // A real change is written at the next flush.
  settings.EnableSfx(false);
  items.AddItem("1", 2);
  ASSERT_TRUE(io.Flush());
  EXPECT_EQ(Writes("DAT_GAME_SETTING"), 1);
  EXPECT_EQ(Writes("DAT_ITEM_INFO"), 2);
}

// A win's frame: the level record takes the stars, the counter counts them, then the level
// record changes again (the next level). The writes keep that order, so the level record
// holding the stars reaches the disk before the counter that counts them: its first write
// carries the stars without the next level (written after it, for the counter), and a
// crash after any write never leaves the counter ahead of the stored stars.
TEST_F(FrameEndSaves, WritesKeepTheOrderTheGameMadeThem) {
  levels.UpdateInfo(1, 1, 3);
  player.StarCount(3);
  levels.Level(2);
  ASSERT_TRUE(io.Flush());
  EXPECT_EQ(Writes("DAT_PLAYER_INFO"), 1);
  EXPECT_EQ(Writes("DAT_LEVEL_INFO"), 2) << "the stars' write, then the next level's";
  DataWriteRead reader(dir.file("save/"), Encry());
  LevelInfo first;
  first.Init(save_generations::Name("DAT_LEVEL_INFO", 2), reader);
  EXPECT_EQ(first.QueryLevelStarInfo(1), 3) << "the level record's first write holds the stars";
  EXPECT_NE(first.data.currentLevel, 2) << "and not yet the next level: it was written before the counter";
}

// The level record is the one the star counter counts from: the win's frame (stars, the
// count, the next level) writes it once, with its newest bytes, before the counter, so a
// crash between the two leaves stars to count at the next load, never a count ahead.
TEST_F(FrameEndSaves, TheRecordCountedFromIsWrittenOnceAndFirst) {
  io.SetCountedFrom("DAT_LEVEL_INFO");
  levels.UpdateInfo(1, 1, 3);
  player.StarCount(3);
  levels.Level(2);
  items.AddItem("0", 1);
  levels.UpdateInfo(2, 2, 0);
  EXPECT_EQ(io.PendingRecords(), (std::vector<std::string>{"DAT_LEVEL_INFO", "DAT_PLAYER_INFO", "DAT_ITEM_INFO"}));
  ASSERT_TRUE(io.Flush());
  EXPECT_EQ(Writes("DAT_LEVEL_INFO"), 1);
  EXPECT_EQ(Writes("DAT_PLAYER_INFO"), 1);
  DataWriteRead reader(dir.file("save/"), Encry());
  LevelInfo l;
  l.Init("DAT_LEVEL_INFO", reader);
  EXPECT_EQ(l.QueryLevelStarInfo(1), 3);
  EXPECT_EQ(l.data.currentLevel, 2) << "the one write holds the newest bytes";

  // Changed and changed back within a frame: not written.
  levels.Level(3);
  player.StarCount(4);
  levels.Level(2);
  EXPECT_EQ(io.PendingRecords(), (std::vector<std::string>{"DAT_PLAYER_INFO"}));
}

// A record saved again between other records' writes with the bytes it already has noted
// is written once: its second write would change nothing on the disk at any point.
TEST_F(FrameEndSaves, ARecordSavedAgainUnchangedBetweenOthersIsWrittenOnce) {
  levels.UpdateInfo(1, 1, 3);
  player.StarCount(3);
  levels.Level(2);
  player.StarCount(3);
  ASSERT_TRUE(io.Flush());
  EXPECT_EQ(Writes("DAT_PLAYER_INFO"), 1);
  EXPECT_EQ(Writes("DAT_LEVEL_INFO"), 2);
  DataWriteRead reader(dir.file("save/"), Encry());
  PlayerInfo p;
  LevelInfo l;
  p.Init("DAT_PLAYER_INFO", reader);
  l.Init("DAT_LEVEL_INFO", reader);
  EXPECT_EQ(p.data.starCount, 3);
  EXPECT_EQ(l.data.currentLevel, 2);
}

// A record loaded from its file and saved unchanged is not written either.
TEST_F(FrameEndSaves, ALoadedRecordSavedUnchangedIsNotRewritten) {
  player.StarCount(4);
  ASSERT_TRUE(io.Flush());
  DataWriteRead again(dir.file("save/"), Encry());
  again.SetDeferred(true);
  PlayerInfo reloaded;
  reloaded.Init("DAT_PLAYER_INFO", again);
  reloaded.StarCount(4);
  ASSERT_TRUE(again.Flush());
  EXPECT_EQ(Writes("DAT_PLAYER_INFO"), 1);
}

}  // namespace

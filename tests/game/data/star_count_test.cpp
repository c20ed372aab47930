// A level's stars and the player's star counter live in two files written one after the
// other. A process killed between the two writes leaves the new level record beside the
// old player record (each write is an atomic rename, so that is exactly what is on disk);
// the next start must count the gain then, and only then.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "game/data/data_manager.hpp"
#include "game/data/data_write_read.hpp"
#include "game/support/data_session.hpp"
#include "game/support/scene_fixture.hpp"
#include "game/support/table_fixture.hpp"
#include "game/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct KillCase {
  const char* name;
  int earlier;           // stars level 1 held from an earlier session (0: not played)
  int won;               // stars of the win in the killed session
  bool playerWriteLost;  // killed after the level record's write, before the player record's
  int counted;           // the star counter after the next start (and the one after it)
};

class StarStore : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(LoadTables({{"Item", R"([{"ID": "0"}])"}}));
  }
  // One run of the game on the folder: opened as at start-up, `play` run, closed.
  template <class F>
  void Session(F play) { RunDataSession(folder(), play); }
  // The player record's files (the record and its generations) as they are now.
  std::map<std::string, std::string> PlayerFiles() const {
    std::map<std::string, std::string> out;
    if (!fs::exists(folder())) return out;
    for (const auto& e : fs::directory_iterator(folder()))
      if (e.path().filename().string().rfind("DAT_PLAYER_INFO", 0) == 0)
        out[e.path().filename().string()] = TempDir::Read(e.path().string());
    return out;
  }
  void PutBack(const std::map<std::string, std::string>& files) const {
    for (const auto& e : fs::directory_iterator(folder()))
      if (e.path().filename().string().rfind("DAT_PLAYER_INFO", 0) == 0) fs::remove(e.path());
    for (const auto& [name, bytes] : files) TempDir::Write(folder() + name, bytes);
  }
  std::string folder() const { return dir.file("save") + "/"; }
  TempDir dir;
};

class StarsAcrossAKill : public StarStore, public ::testing::WithParamInterface<KillCase> {};

TEST_P(StarsAcrossAKill, ReachTheCounterExactlyOnce) {
  const KillCase& c = GetParam();
  if (c.earlier > 0) Session([&](DataManager& d) { d.StoreLevelStars(1, 1, c.earlier); });
  const std::map<std::string, std::string> before = PlayerFiles();
  Session([&](DataManager& d) { d.StoreLevelStars(1, 1, c.won); });
  if (c.playerWriteLost) PutBack(before);

  for (int start = 1; start <= 2; ++start) {
    Session([&](DataManager& d) {
      EXPECT_EQ(d.levelInfo.QueryLevelStarInfo(1), std::max(c.earlier, c.won)) << "start " << start;
      EXPECT_EQ(d.playerInfo.StarCount(), c.counted) << "start " << start;
    });
  }
  // What the next start counted is on disk, not only in memory.
  ASSERT_TRUE(fs::exists(folder() + "DAT_PLAYER_INFO"));
  std::string problem;
  auto text = data_file::Decode(TempDir::Read(folder() + "DAT_PLAYER_INFO"), Encry(), &problem);
  ASSERT_TRUE(text) << problem;
  EXPECT_EQ(nlohmann::json::parse(*text).value("starCount", -1), c.counted);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, StarsAcrossAKill,
    ::testing::Values(KillCase{"FirstWinPlayerWriteLost", 0, 3, true, 3},
                      KillCase{"FirstWinBothWritten", 0, 3, false, 3},
                      KillCase{"BetterReplayPlayerWriteLost", 1, 3, true, 3},
                      KillCase{"BetterReplayBothWritten", 1, 3, false, 3},
                      KillCase{"WorseReplayPlayerWriteLost", 2, 1, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A save written before the level record kept its running total of gains: both totals
// are missing, so nothing is pending and the counter stays as stored.
TEST_F(StarStore, OlderSavesCountNothingAgain) {
  const Encry key;
  TempDir::Write(folder() + "DAT_LEVEL_INFO",
                 data_file::Encode(R"({"currentLevel":3,"maxEnterLevel":3,"levelStarMapping":)"
                                   R"({"1":{"mapID":1,"star":3},"2":{"mapID":2,"star":2}}})",
                                   key));
  TempDir::Write(folder() + "DAT_PLAYER_INFO", data_file::Encode(R"({"uid":1001,"starCount":5})", key));
  Session([&](DataManager& d) {
    EXPECT_EQ(d.playerInfo.StarCount(), 5);
    d.StoreLevelStars(2, 2, 3);
    EXPECT_EQ(d.playerInfo.StarCount(), 6) << "a later gain is counted as ever";
  });
  Session([&](DataManager& d) { EXPECT_EQ(d.playerInfo.StarCount(), 6); });
}

}  // namespace

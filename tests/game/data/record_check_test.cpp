// The records' content check: damage that still parses is found, not loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "eng/core/log.hpp"
#include "eng/platform/checksum.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/record_check.hpp"
#include "game/data/save_generations.hpp"
#include "game/support/scene_fixture.hpp"
#include "game/support/table_fixture.hpp"
#include "game/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Checks that damage is noticed even where the damaged text is still valid JSON. Small cases hand
// sealed, unsealed and altered text to record_check::Open(). The larger test saves a played game,
// flips one bit at each byte of each record and loads again; the data must match what was saved,
// whether it came from the record or from its newest generation. The CRC test pins the algorithm
// with the well-known check value for "123456789", because records sealed with a different one
// would no longer match.
TEST(RecordCheck, IsTheStandardCrc32) { EXPECT_EQ(eng::crc32("123456789"), 0xCBF43926u); }

// `content` is compared when `reads` is true, so the damaged cases leave it empty.
struct Opened {
  const char* name;
  std::string text;
  bool reads;
  std::string content;  // what it reads as
};

class RecordCheckText : public ::testing::TestWithParam<Opened> {};

TEST_P(RecordCheckText, ReadsOrIsDamaged) {
  std::string problem;
  const std::optional<std::string> content = record_check::Open(GetParam().text, &problem);
  ASSERT_EQ(content.has_value(), GetParam().reads) << problem;
  if (content) EXPECT_EQ(*content, GetParam().content);
  else EXPECT_NE(problem.find("damaged"), std::string::npos) << problem;
}

// Seal() puts the check into the object as its last member, and Open() takes it off again, so the
// content reads back without it.
const std::string kSealed = record_check::Seal(R"({"a":1,"b":"x"})");

// A crc32 member in an unexpected form, with upper-case digits or not in last place, counts as
// damage and not as a missing check; text with no such member is accepted as it stands. In
// ContentChanged, index 5 of {"a":1 is the digit, so 1 becomes 2: still valid JSON, but no longer
// matching its check.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordCheckText,
    ::testing::Values(Opened{"Sealed", kSealed, true, R"({"a":1,"b":"x"})"},
                      Opened{"EmptyObject", record_check::Seal("{}"), true, "{}"},
                      Opened{"UncheckedReadsAsItStands", R"({"a":1})", true, R"({"a":1})"},
                      Opened{"WrongCheck", R"({"a":1,"crc32":"00000000"})", false, ""},
                      Opened{"UpperCaseDigits", R"({"a":1,"crc32":"ABCDEF12"})", false, ""},
                      Opened{"CheckNotLast", R"({"crc32":"00000000","a":1})", false, ""},
                      Opened{"ContentChanged", std::string(kSealed).replace(5, 1, "2"), false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Every record of a played save, one bit flipped at each byte in turn (bit i mod 8 of
// byte i), with its generations present: every load must give the record as it was
// saved, either because the flip left the content alone or because it was found and the
// newest generation put back. A flip that parses into other data is a silent change.
struct BitFlips : SceneTest {
  void SetUp() override {
    SceneTest::SetUp();
    // The tables come before Open(), since the test adds items "0" and "5" and the leaderboard
    // rows are the source of the rivals.
    ASSERT_TRUE(LoadTables({
        {"Item", R"([{"ID": "0"}, {"ID": "1"}, {"ID": "5"}])"},
        {"Leaderboard", R"([{"ID": 1, "Name": "Al", "ChangeNu": 4, "S1W": 1, "S2W": 2, "S3W": 3, "FStrategy": 7,
                             "FS": 8, "FWait": 9}, {"ID": 2, "Name": "Bo"}])"},
    }));
  }
  // Loads the folder again into the same instance, so a reference taken earlier stays valid and
  // shows the data just read.
  DataManager& Open() {
    DataManager& d = DataManager::instance();
    d.Open(folder());
    return d;
  }
  std::string folder() const { return dir.file("save") + "/"; }
  TempDir dir;
};

// Compares the loaded data written out as text, not the bytes of the file, since a flip may alter
// the file and leave its content alone. A name that is not listed falls through to the rank data,
// so a new record needs a line of its own here.
std::string RecordText(DataManager& d, const std::string& record) {
  if (record == "DAT_PLAYER_INFO") return ToJsonText(d.playerInfo.data);
  if (record == "DAT_ITEM_INFO") return ToJsonText(d.itemInfo.data);
  if (record == "DAT_LEVEL_INFO") return ToJsonText(d.levelInfo.data);
  if (record == "DAT_GAME_SETTING") return ToJsonText(d.gameSetting.data);
  return ToJsonText(d.rankInfo.data);
}

TEST_F(BitFlips, NoFlipAtAnyByteOfAnyRecordLoadsChangedData) {
  DataManager& d = Open();
  d.playerInfo.data.nick = "Ann";
  d.playerInfo.guideStep(4);
  d.itemInfo.AddItem("0", 120);
  d.itemInfo.AddItem("5", 3);
  // The last argument is 2, 3, 1 and 2 for levels 1 to 4.
  for (int level = 1; level <= 4; ++level) d.StoreLevelStars(level, level, 1 + level % 3);
  d.levelInfo.Level(5);
  d.gameSetting.EnableSfx(false);
  d.rankInfo.SaveRankInfo();
  const std::vector<std::string> records = {"DAT_PLAYER_INFO", "DAT_ITEM_INFO", "DAT_LEVEL_INFO", "DAT_GAME_SETTING",
                                            "DAT_RANK_INFO"};
  std::map<std::string, std::string> saved;
  for (const std::string& r : records) saved[r] = RecordText(d, r);
  eng::log::LogCapture quiet;
  for (const std::string& record : records) {
    const std::string path = folder() + record;
    const std::string good = TempDir::Read(path);
    // Generation 1 must equal the record before any flip; otherwise a restore would bring back
    // older data and be counted as a change.
    ASSERT_EQ(TempDir::Read(folder() + save_generations::Name(record, 1)), good);
    int changed = 0, detected = 0;
    std::string where;
    for (std::size_t i = 0; i < good.size(); ++i) {
      // Starts from the copy in memory, because a restore may have rewritten the file during the
      // previous pass.
      std::string flipped = good;
      // At byte 10 the bit is 10 % 8 = 2, which turns an 'a' (0x61) into an 'e' (0x65).
      flipped[i] = static_cast<char>(flipped[i] ^ (1 << (i % 8)));
      TempDir::Write(path, flipped);
      Open();
      detected += d.RestoredRecords().size();
      if (RecordText(d, record) != saved[record]) {
        ++changed;
        if (changed <= 5) where += " byte " + std::to_string(i) + ": " + RecordText(d, record) + "\n";
      }
      // A flip that is found leaves the damaged file aside; without this clean-up the folder would
      // grow with nearly each byte tested.
      for (const auto& e : fs::directory_iterator(folder()))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) fs::remove(e.path());
    }
    EXPECT_EQ(changed, 0) << record << ": " << changed << " of " << good.size() << " flips loaded changed data\n"
                          << where;
    EXPECT_GT(detected, static_cast<int>(good.size()) / 2) << record << ": most flips are found";
    // Puts the good bytes back, so one record at a time is damaged.
    TempDir::Write(path, good);
  }
}

}  // namespace

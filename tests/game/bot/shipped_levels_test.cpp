// The shipped level set (assets/configs/levels): every file parses, its opening board
// offers a move, its goals can be met by what the board holds, mechanics appear no
// earlier than their tutorial level, and the tutorial levels hold their fixed cells.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/bot/bot_board.hpp"
#include "game/bot/level_gen.hpp"
#include "game/bot/tutorial_boards.hpp"
#include "game/config/tile_map_config.hpp"

namespace {

// Reads the level files from the source tree and checks them without running the board. Load turns
// one file into a config or an error text, and Collectable counts what the opening holds under
// goal keys. The tests walk the levels and compare these with the goals, the intro levels and the
// tutorial cells. A file that is missing or does not parse ends the running test at once, so the
// levels after it are not checked there.
constexpr int kLevels = 120;

std::optional<TileMapConfig> Load(int level, std::string& error) {
  const std::string name = "Level" + std::to_string(level) + ".json";
  std::ifstream in(std::string(LINKFALL_SOURCE_DIR) + "/assets/configs/levels/" + name);
  if (!in) {
    error = name + " is missing";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  LevelFile f = ParseTileMapConfig(text.str(), name);
  // The parser's message is copied whether or not it succeeded; callers judge by whether a config
  // came back and use the text for the failure report.
  error = f.error;
  return f.config;
}

// How many of each barrier goal key and of bubbles the opening board holds.
std::map<std::string, int> Collectable(const TileMapConfig& config) {
  std::map<std::string, int> n;
  const bot::BotBoard b = bot::BotBoard::FromLevel(config);
  for (int x = 0; x < bot::kColumns; ++x)
    for (int y = 0; y < bot::kRows; ++y) {
      const bot::BotCell& c = b.At({x, y});
      // A colour is appended without a separator: barrier 3 of colour 4 counts under 2_34, a
      // colourless barrier 0 under 2_0.
      if (c.kind == bot::CellKind::Barrier)
        ++n["2_" + std::to_string(c.barrier) + (c.colour >= 0 ? std::to_string(c.colour) : "")];
      if (c.overlay == bot::Overlay::Bubble) ++n["4_1"];
    }
  return n;
}

TEST(ShippedLevels, EveryFileParsesAndOpensWithAMove) {
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE(level);
    std::string error;
    const auto config = Load(level, error);
    ASSERT_TRUE(config) << error;
    EXPECT_TRUE(bot::OpeningHasMove(*config));
    EXPECT_GT(config->limit.condition, 0);
    ASSERT_EQ(config->star.size(), 3u);
    EXPECT_LT(config->star[0], config->star[1]);
    EXPECT_LT(config->star[1], config->star[2]);
    ASSERT_FALSE(config->goal.empty());
    const auto have = Collectable(*config);
    for (const TileMapConfig_Goal& g : config->goal) {
      // Collectable has no key for category 1, so such a goal would be compared with zero.
      if (g.category == 1) continue;
      const std::string key = GoalKey(g.category, g.tileType);
      const auto it = have.find(key);
      EXPECT_LE(g.count, it == have.end() ? 0 : it->second) << "goal " << key << " asks for more than the board holds";
    }
  }
}

TEST(ShippedLevels, MechanicsAppearFromTheirTutorialLevelOn) {
  struct Intro {
    const char* key;  // a barrier goal key prefix, or "4_1", or "honey"
    int level;
  };
  // Keys are matched as prefixes, so 2_3 covers the colours of barrier 3, such as 2_35.
  const Intro intros[] = {{"2_0", 6}, {"2_1", 11}, {"4_1", 21}, {"2_3", 37}, {"honey", 61}, {"2_2", 81}, {"2_4", 101}};
  for (const Intro& m : intros) {
    SCOPED_TRACE(m.key);
    int first = 0;
    // Stops at the first level that uses the mechanic; if none does, first stays 0 and the final
    // check fails.
    for (int level = 1; level <= kLevels && first == 0; ++level) {
      std::string error;
      const auto config = Load(level, error);
      ASSERT_TRUE(config) << error;
      bool uses = false;
      // Honey gets no goal key in Collectable, so it is found by its overlay value 2.
      if (std::string(m.key) == "honey") {
        for (const auto& row : config->sptiles)
          for (int v : row) uses = uses || v == 2;
      } else {
        for (const auto& [key, n] : Collectable(*config)) uses = uses || key.rfind(m.key, 0) == 0;
      }
      if (uses) first = level;
    }
    EXPECT_EQ(first, m.level);
  }
}

TEST(ShippedLevels, TutorialLevelsHoldTheirFixedCells) {
  for (const bot::TutorialBoard& t : bot::TutorialBoards()) {
    SCOPED_TRACE(t.level);
    std::string error;
    const auto config = Load(t.level, error);
    ASSERT_TRUE(config) << error;
    EXPECT_TRUE(bot::HoldsTutorialCells(*config, t, error)) << error;
    // A negative barrierGoal means that no barrier goal is required of the level.
    if (t.barrierGoal >= 0) {
      bool asked = false;
      for (const auto& g : config->goal) asked = asked || (g.category == 2 && g.tileType == t.barrierGoal);
      EXPECT_TRUE(asked) << "the level's goals ask for what the stage teaches";
    }
  }
}

}  // namespace

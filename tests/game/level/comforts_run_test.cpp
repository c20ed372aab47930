// The settings panel's comfort and language switches and the lose screen's missing-goal
// lines, played through the whole game: every switch is a tap on the panel.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "eng/ui/line_renderer.hpp"
#include "eng/ui/text.hpp"
#include "game/automation/object_lookup.hpp"
#include "game/presentation/tween_util.hpp"
#include "game_run_fixture.hpp"

namespace level_test {
namespace {

// Reads the first active object that matches. The two marker texts equal no label expected here,
// so a failed comparison tells a hidden object from one without a text component.
std::string Label(const std::string& target) {
  std::vector<eng::Object*> found;
  FindActiveObjects(target, found);
  if (found.empty()) return "<hidden>";
  const eng::Text* text = found.front()->getComponent<eng::Text>();
  return text ? text->text() : "<no text>";
}

class ComfortsTest : public GameRunTest {
 protected:
  void OpenLobbySettings() {
    Run(R"({"cmd":"wait","seconds":0.5})");
    Tap("btnSetting");
    Run(R"({"cmd":"wait","seconds":0.5})");
  }
  Json Settings() { return Dump("ui")["ui"]["settings"]; }
  // Reads the file itself rather than the prefs in memory, which proves that the value was written
  // out. Parsing without exceptions turns a missing or broken file into a non-object, and that,
  // like a missing key, gives -999, a value no test expects.
  int StoredPref(const std::string& key) {
    std::ifstream in(dir.file("data") + "/prefs.json");
    const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    return prefs.is_object() && prefs.contains(key) ? prefs[key].get<int>() : -999;
  }
};

TEST_F(ComfortsTest, TheLanguageSwitchChangesTextsAtOnceAndIsStored) {
  Boot();
  OpenLobbySettings();
  const std::string header = "SettingPanel/Panel/Header/Label";
  struct Step {
    const char* language;
    int stored;
    const char* headerText;
    const char* buttonText;
  };
  EXPECT_EQ(Settings()["language"], "EN");
  EXPECT_EQ(Label(header), "Settings");
  // Each tap moves one language on from where the last step ended, so the order of the steps
  // matters: EN to DE, FR and back to EN.
  for (const Step& s : {Step{"DE", 5, "Einstellungen", "Deutsch"}, Step{"FR", 7, "R\u00e9glages", "Fran\u00e7ais"},
                        Step{"EN", 3, "Settings", "English"}}) {
    Tap("btnLanguage");
    EXPECT_EQ(Settings()["language"], s.language);
    EXPECT_EQ(Label(header), s.headerText) << "the panel's own title follows at once";
    EXPECT_EQ(Label("btnLanguage/Name"), s.buttonText);
    EXPECT_EQ(StoredPref("LOCALDATA_LANGUAGE_ID"), s.stored) << "written to the store at once";
  }
}

TEST_F(ComfortsTest, HintAndMotionSwitchesAreStoredAndMotionCutsTweensAndBursts) {
  Boot();
  OpenLobbySettings();
  EXPECT_EQ(Settings()["hints"], true) << "hints are on for a new player";
  EXPECT_EQ(Settings()["reducedMotion"], false) << "full motion for a new player";
  EXPECT_FLOAT_EQ(TweenUtil::Shortened(1.f), 1.f);
  EXPECT_FLOAT_EQ(eng::ParticleBurst::countScale(), 1.f);

  Tap("btnHint");
  Tap("btnMotion");
  EXPECT_EQ(Settings()["hints"], false);
  EXPECT_EQ(Settings()["reducedMotion"], true);
  // The two flags run opposite ways: hints switched off are stored as 0, reduced motion switched
  // on as 1.
  EXPECT_EQ(StoredPref("LOCALDATA_HINTS"), 0);
  EXPECT_EQ(StoredPref("LOCALDATA_REDUCED_MOTION"), 1);
  EXPECT_LT(TweenUtil::Shortened(1.f), 1.f);
  eng::ParticleBurst burst;
  burst.count = 12;
  // A reduced burst must still emit something: more than 0 and fewer than its 12 particles.
  EXPECT_LT(burst.emitCount(), 12);
  EXPECT_GT(burst.emitCount(), 0);

  Tap("btnMotion");
  EXPECT_FLOAT_EQ(TweenUtil::Shortened(1.f), 1.f);
  // The same burst gives 12 again, so the scale is applied when emitCount is called and not fixed
  // when the burst is made.
  EXPECT_EQ(burst.emitCount(), 12);
}

// The last number of a goal is the amount asked for, and the bubbles are the cells that hold one
// at the start. The lines are compared as a whole list, so their order counts.
struct NearMissCase {
  const char* name;
  std::vector<std::array<int, 3>> goals;
  std::vector<std::pair<int, int>> bubbles;
  std::vector<std::string> lines;
};

class NearMissLines : public GameRunTest, public ::testing::WithParamInterface<NearMissCase> {};

// One move, a path of three along the bottom (popping a bubble at (0,0) when there is one),
// the last chance declined: the lose screen lists what each goal still lacked.
TEST_P(NearMissLines, MatchTheGoalsLeft) {
  // The path takes 3 tiles off a tile goal, so 40 leaves "37 more", and 1 off a bubble goal when a
  // bubble sits at (0,0).
  const NearMissCase& c = GetParam();
  WriteLevel(1, {.moves = 1, .goals = c.goals, .bubbles = c.bubbles});
  WriteSave("DAT_PLAYER_INFO", {{"guideStep", 8}});
  Boot();
  StartLevel(1);
  ASSERT_EQ(BottomPath(3)["linked"].size(), 3u);
  Settle();
  Tap("m_close");
  Settle();
  const Json ui = Dump("ui")["ui"];
  ASSERT_TRUE(ui["panels"]["lose"]) << ui["panels"].dump();
  EXPECT_EQ(ui["nearMiss"], Json(c.lines));
  EXPECT_EQ(Label("Lose/Panel/Level"), "LEVEL 1") << "titled as the start panel titles the level";
}

// In the second case the tile goal of 3 is met exactly and drops out, while bubbles still lack 2 -
// 1 = 1. The third puts the bubble goal first in the level, so its line, 3 - 1 = 2, must come
// before the tiles.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearMissLines,
    ::testing::Values(NearMissCase{"oneGoal", {{1, 0, 40}}, {}, {"Blue tiles: 37 more"}},
                      NearMissCase{"aMetGoalIsLeftOut", {{1, 0, 3}, {4, 1, 2}}, {{0, 0}}, {"Bubbles: 1 more"}},
                      NearMissCase{"inTheLevelsOrder", {{4, 1, 3}, {1, 0, 40}}, {{0, 0}},
                                   {"Bubbles: 2 more", "Blue tiles: 37 more"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test

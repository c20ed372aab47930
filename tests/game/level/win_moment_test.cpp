// The moment a level is won and the reshuffle, played through the whole game on the fixed
// frame clock and watched frame by frame: the end banner never shows with the winning
// move's praise, the skip hint sits clear of the booster buttons, the result opens with
// confetti, its stars land one interval apart each with its own sound, and the gold total
// counts up to the gold the player holds; a reshuffle changes every tile's colour and
// sets its picture moving in one frame.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/platform/audio.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/line_renderer.hpp"
#include "eng/ui/text.hpp"
#include "game/board/tile_manager.hpp"
#include "game/config/constant.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/item_manager.hpp"
#include "game/level/win_settlement.hpp"
#include "game/presentation/audio_control.hpp"
#include "game/presentation/effect_manager.hpp"
#include "game_run_fixture.hpp"

namespace level_test {
namespace {

constexpr int kFramesPerStar = 18;  // LevelStars::kStarInterval at 60 frames a second

eng::Object* Pad(const std::string& path) {
  GamePad* pad = GamePad::Instace();
  return pad ? pad->object()->find(path) : nullptr;
}

struct WorldRect {
  float left, bottom, right, top;
  bool Overlaps(const WorldRect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

WorldRect RectOf(const eng::Object& o) {
  const eng::Vec2 c = o.position(), half = {o.rectSize().x * o.worldScale().x / 2, o.rectSize().y * o.worldScale().y / 2};
  return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
}

bool PraiseShowing() {
  const EffectManager& fx = EffectManager::instance();
  return fx.QueryEffectCount(Constant::GOOD_CLEAR) + fx.QueryEffectCount(Constant::AWESOME_CLEAR) +
             fx.QueryEffectCount(Constant::AMAZING_CLEAR) >
         0;
}

std::string TextOf(const std::string& path) {
  eng::Object* o = Pad(path);
  const eng::Text* t = o ? o->getComponent<eng::Text>() : nullptr;
  return t ? t->text() : "";
}

class WinMoment : public GameRunTest {
 protected:
  eng::NullAudio& Audio() {
    auto* null = dynamic_cast<eng::NullAudio*>(&AudioDevice());
    EXPECT_NE(null, nullptr) << "a headless game plays on the null device";
    return *null;
  }
  void Frame() { Run(R"({"cmd":"wait","seconds":0.0167})"); }
};

// What the win looked like, frame by frame.
struct Timeline {
  std::vector<int> praise, banner, stepTip;
  int resultOpen = -1;
  bool confettiAtOpen = false;
  std::string totalAtOpen;
  int starLit[3] = {-1, -1, -1};
  float starScaleAtLanding[3] = {0, 0, 0};
  std::map<int, int> soundFrame;  // sound id -> first frame it was asked for
  bool hintOverButtons = false;
};

// A path of seven along the bottom wins the level and earns the "good" praise, which
// shows 2 s after the move's score; four moves are left for the bonus.
TEST_F(WinMoment, TheBannerFollowsThePraiseAndTheResultCelebrates) {
  WriteLevel(1, {.moves = 5, .goals = {{1, 0, 7}}, .bubbles = {}, .stars = {10, 20, 30}});
  WriteSave("DAT_ITEM_INFO", {{"items", {{"0", 345}}}});  // gold already held, unlike the session's winnings
  Boot();
  StartLevel(1);
  const int goldBefore = ItemManager::instance().GetItemNum(Constant::ITEM_GOLD);
  ASSERT_EQ(BottomPath(7)["linked"].size(), 7u);
  const WinSettlement* win = GamePad::Instace()->m_win.get();
  ASSERT_TRUE(win);
  eng::NullAudio& audio = Audio();
  const std::vector<eng::Object*> buttons = {Pad("Bottom/Goods1"), Pad("Bottom/Goods2"), Pad("Bottom/Goods3"),
                                             Pad("Bottom/Goods4")};
  Timeline t;
  for (int frame = 0; frame < 60 * 60 && !(win->IsShowing() && win->ResultDone()); ++frame) {
    audio.clearCalls();
    Frame();
    if (PraiseShowing()) t.praise.push_back(frame);
    if (Pad("Win/Complete")->activeInHierarchy()) t.banner.push_back(frame);
    if (eng::Object* hint = Pad("Win/StepTip"); hint->activeInHierarchy()) {
      t.stepTip.push_back(frame);
      for (eng::Object* b : buttons) t.hintOverButtons = t.hintOverButtons || RectOf(*hint).Overlaps(RectOf(*b));
    }
    if (t.resultOpen < 0 && Pad("Win/Result")->activeInHierarchy()) {
      t.resultOpen = frame;
      eng::Object* confetti = Pad("Win/Result/Confetti");
      t.confettiAtOpen = confetti && confetti->childCount() > 0;
      for (std::size_t i = 0; confetti && i < confetti->childCount(); ++i)
        t.confettiAtOpen = t.confettiAtOpen && confetti->child(i)->getComponent<eng::ParticleBurst>()->aliveCount() > 0;
      t.totalAtOpen = TextOf("Win/Result/Panel/Coins/Total");
    }
    for (int i = 0; i < 3; ++i) {
      eng::Object* on = Pad("Win/Result/Panel/Stars/S" + std::to_string(i) + "/On");
      if (t.starLit[i] < 0 && on->activeSelf()) t.starLit[i] = frame, t.starScaleAtLanding[i] = on->localScale().x;
    }
    for (int id : LevelStars::kStarSounds)
      if (!t.soundFrame.count(id) && audio.called("playSound(" + std::to_string(id) + ")")) t.soundFrame[id] = frame;
  }
  ASSERT_TRUE(win->ResultDone());

  ASSERT_FALSE(t.praise.empty()) << "the winning move's praise showed";
  ASSERT_FALSE(t.banner.empty()) << "the end banner showed";
  EXPECT_GT(t.banner.front(), t.praise.back()) << "the banner waits until the praise has gone";
  ASSERT_FALSE(t.stepTip.empty()) << "the remaining moves were turned into specials with the skip hint";
  EXPECT_FALSE(t.hintOverButtons) << "the skip hint covers a booster button";

  ASSERT_GE(t.resultOpen, 0);
  EXPECT_TRUE(t.confettiAtOpen) << "every confetti burst flies when the result opens";
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int id = LevelStars::kStarSounds[i];
    ASSERT_GE(t.starLit[i], 0) << "three stars earned, three land";
    EXPECT_GT(t.starScaleAtLanding[i], 1.0f) << "the star drops in from above its size";
    EXPECT_TRUE(t.soundFrame.count(id)) << "star " << i << " lands without its sound";
    if (t.soundFrame.count(id)) {
      EXPECT_EQ(t.soundFrame[id], t.starLit[i]) << "the sound belongs to the frame the star lands";
    }
    if (i > 0) {
      EXPECT_NEAR(t.starLit[i] - t.starLit[i - 1], kFramesPerStar, 1) << "one star per interval";
    }
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(Pad("Win/Result/Panel/Stars/S" + std::to_string(i) + "/On")->localScale().x, 1.0f);

  const int reward = ItemManager::instance().GetItemNum(Constant::ITEM_GOLD) - goldBefore;
  EXPECT_GT(reward, 0) << "the win pays its reward";
  EXPECT_EQ(t.totalAtOpen, std::to_string(goldBefore)) << "the count starts at the gold held before the win";
  EXPECT_EQ(TextOf("Win/Result/Panel/Coins/Total"), std::to_string(ItemManager::instance().GetItemNum(Constant::ITEM_GOLD)))
      << "the count ends at the gold the player holds";
}

// ---- the reshuffle ----

// Four colours drawn at random; the reshuffle booster is bought already.
nlohmann::json FourColourLevel() {
  nlohmann::json j;
  j["tileMap"] = std::vector<std::vector<std::string>>(9, std::vector<std::string>(7, "1"));
  j["sptiles"] = std::vector<std::vector<int>>(9, std::vector<int>(7, 0));
  j["tileSet"] = nlohmann::json::array();
  for (int c = 0; c < 4; ++c) j["tileSet"].push_back({{"tileType", c}, {"rate", 1}});
  j["goal"] = nlohmann::json::array({{{"category", 1}, {"tileType", 0}, {"count", 60}}});
  j["limit"] = {{"type", 0}, {"condition", 20}};
  j["star"] = {10, 20, 30};
  return j;
}

// The colour a dump code names ("M2", "M2+1"), -1 for anything but an ordinary tile.
int Colour(const std::string& code) { return code.size() > 1 && code[0] == 'M' ? std::stoi(code.substr(1)) : -1; }

TEST_F(WinMoment, AReshuffleChangesColourAndSetsThePicturesMovingInOneFrame) {
  WriteLevelFile(1, FourColourLevel());
  WriteSave("DAT_ITEM_INFO", {{"items", {{"0", 0}, {"4", 2}}}});
  Boot();
  StartLevel(1);
  const Json before = Dump("board")["board"]["tiles"];
  Tap("Goods4");  // used at once; the tap's last frame has run when it returns
  const Json after = Dump("board")["board"]["tiles"];
  constexpr float kCell = 96.6f;
  int moving = 0, changed = 0;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) {
      SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
      const int now = Colour(after[8 - y][x]);
      ASSERT_GE(now, 0);
      changed += now != Colour(before[8 - y][x]) ? 1 : 0;
      eng::Object* tile = Pad("Board/TileParent/" + std::to_string(x) + "_" + std::to_string(y));
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->find("img_Tile")->getComponent<eng::Image>()->sprite(), "common/tile_" + std::to_string(now))
          << "the picture shows the new colour in the reshuffle's frame";
      EXPECT_FLOAT_EQ(tile->localScale().x, tile->localScale().y);
      const eng::Vec2 offset = tile->find("img_Tile")->localPosition();
      if (offset.x == 0 && offset.y == 0) continue;
      ++moving;
      // The picture comes from a cell that held its colour before the reshuffle.
      const int fx = x + static_cast<int>(std::lround(offset.x / kCell));
      const int fy = y + static_cast<int>(std::lround(offset.y / kCell));
      ASSERT_TRUE(fx >= 0 && fx < 7 && fy >= 0 && fy < 9) << offset.x << "," << offset.y;
      EXPECT_EQ(Colour(before[8 - fy][fx]), now) << "from " << fx << "," << fy;
    }
  EXPECT_GT(changed, 0) << "the reshuffle changed colours";
  EXPECT_GT(moving, 20) << "the tiles move as they change";
  Run(R"({"cmd":"wait","seconds":0.5})");
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) {
      eng::Object* tile = Pad("Board/TileParent/" + std::to_string(x) + "_" + std::to_string(y));
      const eng::Vec2 offset = tile->find("img_Tile")->localPosition();
      EXPECT_EQ(offset.x, 0) << x << "," << y;
      EXPECT_EQ(offset.y, 0) << x << "," << y;
      EXPECT_FLOAT_EQ(tile->localScale().x, 1.0f) << x << "," << y;
    }
}

}  // namespace
}  // namespace level_test

/*
 * Turns what the game reports during a test into plain lists and counters. SetUp subscribes to the
 * game and UI events and replaces some board links with recorders; a swipe then drives the board,
 * and the reports arrive while the clock is stepped. Settle polls the managers to find out when
 * that is over, and the counting helpers read the board itself. The lists grow for the whole test,
 * so a test with several cases clears the ones it compares.
 */
#include "release_fixture.hpp"

#include <cstdint>

#include "eng/core/clock.hpp"

#include "game/board/board_links.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/ui/tip_param.hpp"
#include "game/ui/ui_manager.hpp"

namespace board_test {

// The base fixture goes first, then the recorders. Listener numbers 1 to 5 are used here with this
// object as the owner, so a test adding its own listeners should pick other numbers.
void ReleaseFixture::SetUp() {
  BoardFixture::SetUp();
  ManagerEvent& bus = GameEvents();
  bus.AddEvent(ManagerEventID::GC_AddScore, EventListener::Closure<std::uint32_t>(this, 1, [this](std::uint32_t s) {
    scores.push_back(s);
  }));
  bus.AddEvent(ManagerEventID::GC_GatherGoalItem, EventListener::Closure<std::string, int>(this, 2, [this](std::string k, int n) {
    goals.push_back({k, n, Frame()});
  }));
  bus.AddEvent(ManagerEventID::GC_StepIn, EventListener::Closure<>(this, 3, [this] { ++steps; }));
  UIEvent& ui = UIManager::instance().UIevents;
  // The UI manager is a shared instance that outlives one test, so its events are emptied before
  // the recorders go in.
  ui.Remove();
  ui.AddEvent(UIEventID::PlayUITween, EventListener::Closure<Dat_TweenBaseParam>(this, 4, [this](const Dat_TweenBaseParam& p) {
    // The pointer casts give null for another parameter type, so a flight that is neither a tile
    // nor a score keeps these zero values.
    Flight f{p.tweenType, 0, 0, ScoreType::Normal, 0};
    if (auto* t = dynamic_cast<const Dat_TileTweenParam*>(&p)) {
      f.category = t->category;
      f.tileType = t->tileType;
    }
    if (auto* s = dynamic_cast<const Dat_ScoreTweenParam*>(&p)) {
      f.scoreType = s->scoreType;
      f.score = s->score;
    }
    flights.push_back(f);
  }));
  ui.AddEvent(UIEventID::ShowTip, EventListener::Closure<Dat_TipParam>(this, 5, [this](const Dat_TipParam& p) {
    tips.push_back(p.content);
  }));
  BoardLinks& links = boardLinks();
  links.playSound = [this](int id) { sounds.push_back(id); };
  // The enum value is the index, so it must stay within the five counters of stats.
  links.addLevelStat = [this](LevelStat s) { ++stats[static_cast<int>(s)]; };
  links.isLevelOver = [] { return false; };
}

// The UI recorders capture this object and must be gone before it is destroyed.
void ReleaseFixture::TearDown() {
  UIManager::instance().UIevents.Remove();
  BoardFixture::TearDown();
}

int ReleaseFixture::Frame() { return static_cast<int>(eng::clock().frameCount()); }

void ReleaseFixture::Swipe(const std::vector<CellPos>& cells) {
  Draw(cells);
  Release();
}

// Rest means three calm checks in a row with a frame between them; a busy one starts the count
// again. A single calm frame between two stages is therefore not taken for the end. A board
// already at rest returns true after two steps, and a limit below 3 can never succeed.
bool ReleaseFixture::Settle(int maxFrames) {
  int quiet = 0;
  for (int i = 0; i < maxFrames; ++i) {
    TileManager& tm = tiles();
    const bool busy = tm.ReleaseRunning() || tm.InputBlocked() || tm.CheckHasDrop() || tm.RocketsFlying() ||
                      SpecialTileManager::instance().Busy();
    quiet = busy ? 0 : quiet + 1;
    if (quiet > 2) return true;
    Step();
  }
  return false;
}

// A failed ASSERT leaves only this helper, not the calling test, which goes on without the skill.
void ReleaseFixture::GiveSkill(int x, int y, SkillType skill) {
  auto* tile = dynamic_cast<MovAbleTile*>(At(x, y));
  ASSERT_NE(tile, nullptr) << x << "," << y << " holds no ordinary tile";
  tile->UpdateSkill(skill);
}

int ReleaseFixture::SpecialCount() const {
  int n = 0;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) n += At(x, y)->GetTileType() == TileType::MoveAble && At(x, y)->HasSkill();
  return n;
}

// The type check matters because a barrier's subtype is its kind, whose number could equal a
// colour. The comparison adds 0 or 1 per cell.
int ReleaseFixture::CountColour(int colour) const {
  int n = 0;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) n += At(x, y)->GetTileType() == TileType::MoveAble && At(x, y)->TileSubType() == colour;
  return n;
}

// The arrival frame is left out so that tests can compare keys and counts with a literal list.
std::vector<std::pair<std::string, int>> ReleaseFixture::GoalReports() const {
  std::vector<std::pair<std::string, int>> out;
  for (const Goal& g : goals) out.emplace_back(g.key, g.count);
  return out;
}

}  // namespace board_test

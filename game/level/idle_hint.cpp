/*
 * Counts quiet time frame by frame and, when enough has passed, marks the three cells of one move.
 * update() drives it all: a new press or a refusal from Allowed() hides the markers and restarts
 * the wait, otherwise m_idle grows until ChooseMove() supplies cells for Show(). From then on a
 * non-empty m_cells is the "showing" state, and update() only advances the pulse. Marker images
 * are kept in m_markers and switched off rather than destroyed, so later hints reuse them.
 */
#include "game/level/idle_hint.hpp"

#include <algorithm>
#include <cmath>

#include "eng/core/object.hpp"
#include "eng/ui/event_system.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/board/board_links.hpp"
#include "game/board/link_rules.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/level/buy_item.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/game_pad.hpp"
#include "game/level/game_pause.hpp"
#include "game/level/guide_query.hpp"
#include "game/level/level_activity.hpp"
#include "game/level/lose_settlement.hpp"
#include "game/level/win_settlement.hpp"
#include "game/presentation/comfort_settings.hpp"
#include "game/ui/base_ui.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/ui/wnd_layer.hpp"

namespace {

constexpr std::size_t kMovesLooked = 64;  // more than a 7 x 9 board has starting tiles
constexpr float kMarkerScale = 1.4f;      // of a cell's spacing
constexpr float kSwell = 0.08f;           // the pulse's extra scale at its height
constexpr float kAlphaLow = 0.45f, kAlphaHigh = 1.f;
constexpr float kEpsilon = 1e-3f;         // float frame sums land a hair either side of 5 s

// An expired or unset handle counts as closed, and so does a panel whose parent is inactive.
template <class T>
bool Open(const eng::Weak<T>& panel) {
  const T* p = panel.get();
  return p && p->object()->activeInHierarchy();
}

// A key that is not among the goals reads as 0, so callers treat "never a goal" and "already met"
// alike.
int Left(const std::string& key) {
  const auto& goals = GameController::instance().Goals();
  const auto it = goals.find(key);
  return it == goals.end() ? 0 : it->second;
}

// Whether taking these three tiles counts towards a goal: their colour, a bubble on one of
// them, or a barrier beside them that a goal wants.
bool AdvancesGoal(const TileManager& tm, const std::array<CellPos, 3>& path) {
  const SpecialTileManager* overlays = SpecialTileManager::HasInstance() ? &SpecialTileManager::instance() : nullptr;
  for (const CellPos c : path) {
    const BaseTile* tile = tm.QueryTile(c.x, c.y);
    if (tile && Left(TileManager::GoalKey(*tile)) > 0) return true;
    if (overlays && overlays->IsBubble(c) && Left("4_1") > 0) return true;
    // The scan covers the full 3 x 3 block, diagonals included. The bounds test drops cells off
    // the board: for the corner (0, 0) only x 0 to 1 and y 0 to 1 remain, four cells.
    for (int x = c.x - 1; x <= c.x + 1; ++x)
      for (int y = c.y - 1; y <= c.y + 1; ++y) {
        if (x < 0 || x >= Constant::MAX_COLUMN || y < 0 || y >= Constant::MAX_ROW) continue;
        const BaseTile* near = tm.QueryTile(x, y);
        if (near && near->GetTileType() == TileType::Barrier && Left(TileManager::GoalKey(*near)) > 0) return true;
      }
  }
  return false;
}

}  // namespace

void IdleHint::describe(eng::FieldList<IdleHint>& f) { f.field("m_markerParent", &IdleHint::m_markerParent); }

IdleHint* IdleHint::Live() {
  GamePad* pad = GamePad::Instace();
  return pad ? pad->object()->getComponent<IdleHint>() : nullptr;
}

// The HasInstance() tests must stay ahead of the instance() calls they guard. BoardAtRest() walks
// the whole activity list, so it runs only once every other condition has passed.
bool IdleHint::Allowed() {
  if (!HintsOn() || GuideStepShowing()) return false;
  if (!GameController::HasInstance() || !TileManager::HasInstance()) return false;
  const GameController& gc = GameController::instance();
  if (gc.IsOver() || gc.Reviving()) return false;
  const GamePad* pad = GamePad::Instace();
  if (!pad || !pad->object()->activeInHierarchy()) return false;
  if (Open(pad->m_gamePause) || Open(pad->m_win) || Open(pad->m_lose) || Open(pad->m_lastchance) || Open(pad->m_buyItem))
    return false;
  if (boardLinks().ArmedSkill() != ItemSkill::None) return false;
  if (UIManager::HasInstance()) {
    const WndLayer* windows = UIManager::instance().Windows();
    if (windows && windows->mActiveWnd.get()) return false;
  }
  return BoardAtRest();
}

std::vector<CellPos> IdleHint::ChooseMove() {
  if (!TileManager::HasInstance()) return {};
  const TileManager& tm = TileManager::instance();
  std::array<TileManager::CellRecord, kMovesLooked> moves;
  const int found = tm.FindMoves(moves);
  if (found == 0) return {};
  // Stays 0 when no move advances a goal, which makes the first move found the fallback.
  std::size_t pick = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(found); ++i)
    if (AdvancesGoal(tm, TileManager::AsPath(moves[i]))) {
      pick = i;
      break;
    }
  const std::array<CellPos, 3> path = TileManager::AsPath(moves[pick]);
  return {path.begin(), path.end()};
}

void IdleHint::update(float dt) {
  const eng::EventSystem* events = eng::EventSystem::current();
  const std::uint64_t presses = events ? events->pressCount() : 0;
  const bool pressed = presses != m_seenPresses;
  // Stored before any return, so one press resets the wait once instead of on every later frame.
  m_seenPresses = presses;
  if (pressed || !Allowed()) {
    Hide();
    m_idle = 0;
    return;
  }
  // While a hint shows, m_idle stands still and no new move is searched; only the branch above
  // ends the hint.
  if (Showing()) {
    m_pulse += dt;
    Pulse();
    return;
  }
  m_idle += dt;
  // With a frame sum of 4.9998 the test sees 5.0008 and passes; without the margin the hint would
  // come a frame late.
  if (m_idle + kEpsilon < kIdleSeconds) return;
  std::vector<CellPos> cells = ChooseMove();
  // When no move is found m_idle keeps its value, so the search repeats on the next frame.
  if (!cells.empty()) Show(cells);
}

// Clears the elapsed time too, so a component enabled again starts a full wait.
void IdleHint::onDisable() {
  Hide();
  m_idle = 0;
}

// Slot i is created on demand and filled again if its image has been destroyed, since the weak
// handle then reads null. The result is null when no marker parent is set.
eng::Image* IdleHint::Marker(std::size_t i) {
  while (m_markers.size() <= i) m_markers.emplace_back();
  if (eng::Image* img = m_markers[i].get()) return img;
  eng::Object* parent = m_markerParent.get();
  if (!parent) return nullptr;
  eng::Object* o = eng::Object::create("HintMarker", parent);
  eng::Image* img = o->addComponent<eng::Image>();
  img->setSprite("common/glow_round");
  img->additive = true;
  // The marker lies over the tile, so it must let the press through to the board.
  img->raycastTarget = false;
  m_markers[i] = eng::Weak<eng::Image>(img);
  return img;
}

void IdleHint::Show(const std::vector<CellPos>& cells) {
  m_cells = cells;
  m_pulse = 0;
  const TileManager& tm = TileManager::instance();
  // The distance between two neighbouring columns sizes the markers to the board: columns 100
  // apart give squares of 140. The absolute value keeps the size positive whichever way columns
  // run.
  const float spacing = std::abs(tm.CellWorldPosition({1, 0}).x - tm.CellWorldPosition({0, 0}).x);
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    eng::Image* img = Marker(i);
    if (!img) continue;
    eng::Object* o = img->object();
    o->setActive(true);
    o->setPosition(tm.CellWorldPosition(m_cells[i]));
    o->setRectSize({spacing * kMarkerScale, spacing * kMarkerScale});
  }
  // Applied at once, so a reused marker does not start with the scale and alpha it had when it was
  // hidden.
  Pulse();
}

// Emptying m_cells is what turns Showing() false. Calling this with nothing shown is harmless, and
// update() does so on every refused frame.
void IdleHint::Hide() {
  m_cells.clear();
  for (const eng::Weak<eng::Image>& m : m_markers)
    if (eng::Image* img = m.get()) img->object()->setActive(false);
}

void IdleHint::Pulse() {
  // 0 at rest, 1 at the height of the swell, smooth both ways.
  const float phase = 0.5f - 0.5f * std::cos(2.f * 3.14159265f * m_pulse / kPulseSeconds);
  // At m_pulse 0.3 of a 1.2 s cycle the phase is 0.5, giving scale 1.04 and alpha 0.725; at 0.6
  // the phase is 1, giving 1.08 and 1.
  for (std::size_t i = 0; i < m_cells.size() && i < m_markers.size(); ++i) {
    eng::Image* img = m_markers[i].get();
    if (!img) continue;
    const float s = 1.f + kSwell * phase;
    img->object()->setLocalScale({s, s});
    img->color.a = kAlphaLow + (kAlphaHigh - kAlphaLow) * phase;
  }
}

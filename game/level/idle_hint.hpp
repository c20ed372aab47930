// IdleHint: after kIdleSeconds without a press (any pointer going down, or Back) on a
// level at rest, marks the tiles of one playable move with a gentle pulse until the next
// press. The move comes from the dead-board check's own search (TileManager::FindMoves);
// the first one that advances a goal is preferred, else the first found.
//
// Never shown: with the hints setting off, while a tutorial step may show
// (GuideStepShowing), on a dead board (no move found), while the level is over, a booster
// waits for its target, a window or any of the level's panels is open, or the board is not
// at rest (BoardAtRest). Rest time counts in game time, frame by frame, so it follows the
// fixed-step clock.
//
// On the GamePad object; template field m_markerParent (an empty object drawn over the
// tiles). The markers are made on first use, never take rays and never touch the tiles.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/image.hpp"
#include "game/board/board_types.hpp"

class IdleHint : public eng::Component {
 public:
  static constexpr float kIdleSeconds = 5.f;
  static constexpr float kPulseSeconds = 1.2f;  // one gentle swell and fade

  eng::Weak<eng::Object> m_markerParent;
  static void describe(eng::FieldList<IdleHint>& f);

  static IdleHint* Live();  // the in-game screen's, or null
  bool Showing() const { return !m_cells.empty(); }
  const std::vector<CellPos>& Cells() const { return m_cells; }  // path order, first cell first
  // The move a hint would mark now, in path order; empty when there is none.
  static std::vector<CellPos> ChooseMove();
  static bool Allowed();  // every condition above but the idle time

 protected:
  void update(float dt) override;
  void onDisable() override;

 private:
  void Show(const std::vector<CellPos>& cells);
  void Hide();
  void Pulse();
  eng::Image* Marker(std::size_t i);

  std::vector<CellPos> m_cells;
  std::vector<eng::Weak<eng::Image>> m_markers;
  std::uint64_t m_seenPresses = 0;
  float m_idle = 0;
  float m_pulse = 0;
};

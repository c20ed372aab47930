// The release entry: PlayerFingerRelease judges the path when the finger lifts. The
// release routine here is the plain part of a move (input blocked, line cleared, the path
// taken off the board, gravity and refill, input back); the clearing module adds damage,
// specials, honey, score and goals inside FingerRelease.
#include <algorithm>
#include <cmath>
#include <limits>

#include "eng/core/routine.hpp"
#include "game/board/board_links.hpp"
#include "game/board/tile_manager.hpp"

namespace {
constexpr std::size_t kMinPath = 3;
}

void TileManager::PlayerFingerRelease() {
  DoHighlight(HighlightType::None, 0, {0, 0});
  const std::size_t count = m_SelectTile.size();
  const bool hasBarrier = std::any_of(m_SelectTile.begin(), m_SelectTile.end(),
                                      [](const BaseTile* t) { return t->GetTileType() == TileType::Barrier; });
  if (count < kMinPath || (count == kMinPath && hasBarrier)) {
    CancelAllSelect();
    return;
  }
  startRoutine(ReleaseAndStep());
}

eng::Routine TileManager::ReleaseAndStep() {
  co_await FingerRelease(true, false, 0);
  GameEvents().NotifyEvent(ManagerEventID::GC_StepIn);
}

eng::Routine TileManager::FingerRelease(bool tryCreateSpecial, bool dontCheck, float waitTime) {
  if (std::abs(waitTime) > std::numeric_limits<float>::min()) co_await eng::waitSeconds(waitTime);
  BlockPlayerInput = true;
  ClearTileLink();
  ClearSelectEffect();
  for (BaseTile* tile : m_SelectTile) RecycleTile(tile);
  m_SelectTile.clear();
  co_await TileDrop();
  BlockPlayerInput = false;
}

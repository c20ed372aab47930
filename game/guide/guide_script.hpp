// The script of stages 1-7: one pattern of three steps each (see GuideDesc), with the
// texts, bubble heights, holes and finger points of each stage. Cells are (column, row
// from the bottom) of the stage's level board.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/board/board_types.hpp"
#include "game/guide/guide_targets.hpp"

struct GuideStageScript {
  int stage = 0;
  int level = 0;
  std::array<int, 3> texts{};      // language entries of steps 0, 1, 2
  std::array<float, 3> tipY{};     // the bubble's height in the overlay, per step
  std::vector<GUideTarget> introImages;  // step 0's holes when they are images (factor 1) ...
  std::vector<CellPos> introCells;       // ... or cells (factor 1.1)
  std::vector<CellPos> path;        // step 1's holes: the move taught
  std::vector<CellPos> finger;      // the finger's points
  std::string introTapHook, closeHook, closeTapHook;  // tracking hooks, "" for none
};

// Stage 1-7's script, or null.
const GuideStageScript* GuideScriptFor(int stage);

// Stage 0 (level 1): the first link.
struct GuideFirstStage {
  static constexpr int kLevel = 1;
  static constexpr int kGoalsText = 90001, kLinkText = 90002, kDoneText = 90003;
  static constexpr float kGoalsY = 300, kLinkY = 260, kDoneY = 0;
  static constexpr float kGoalsTapDelay = 0.675f;
  static inline const std::vector<CellPos> kPath{{3, 4}, {4, 3}, {3, 2}};
};

// The board sample: one real board, built by the game's own board managers from level-file
// rows, holding every tile look — the six colours, each skill, every barrier kind and
// colour, and both overlays — photographed once it has settled.
#include <iostream>
#include <string>
#include <vector>

#include "eng/core/clock.hpp"
#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "eng/core/scene.hpp"
#include "game/board/board_display.hpp"
#include "game/board/board_links.hpp"
#include "game/board/map_manager.hpp"
#include "game/board/movable_tile.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_link_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/presentation/effect_manager.hpp"
#include "preview_stage.hpp"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Level-file rows, top row first. Row by row: the six colours; the same six with a skill
// each (row, column, area, row, column, area); single-colour barriers 0-5; rocket
// barriers 0-5; colours under bubbles; colours under honey; the wooden box (1 and 3 hit
// points), scrap and the duck; then ordinary tiles, the first three of the bottom row
// shown selected (their glow and the larger scale of a path).
const Rows kRows = {
    {"1_0_0", "1_0_1", "1_0_2", "1_0_3", "1_0_4", "1_0_5", "4"},
    {"1_0_0", "1_0_1", "1_0_2", "1_0_3", "1_0_4", "1_0_5", "3"},
    {"5_1_0", "5_1_1", "5_1_2", "5_1_3", "5_1_4", "5_1_5", "2"},
    {"6_1_0", "6_1_1", "6_1_2", "6_1_3", "6_1_4", "6_1_5", "2_3"},
    {"1_0_0", "1_0_1", "1_0_2", "1_0_3", "1_0_4", "1_0_5", "4"},
    {"1_0_0", "1_0_1", "1_0_2", "1_0_3", "1_0_4", "1_0_5", "3"},
    {"2", "2_3", "3", "4", "1_0_2", "1_0_3", "1_0_4"},
    {"1_0_3", "1_0_4", "1_0_5", "1_0_0", "1_0_1", "1_0_2", "1_0_3"},
    {"1_0_0", "1_0_0", "1_0_0", "1_0_2", "1_0_3", "1_0_4", "1_0_5"},
};
constexpr int kSelectedInBottomRow = 3;
constexpr int kSkillRow = 1;                                   // file row with the skills
constexpr int kBubbleRow = 4, kHoneyRow = 5;                    // file rows under overlays
constexpr int kOverlayColumns = 6;                              // the coloured columns
constexpr int kSettleFrames = 90;                               // placement tweens and glows

std::vector<std::vector<int>> Overlays() {
  std::vector<std::vector<int>> sp(9, std::vector<int>(7, 0));
  for (int x = 0; x < kOverlayColumns; ++x) {
    sp[kBubbleRow][x] = 1;
    sp[kHoneyRow][x] = 2;
  }
  return sp;
}

void GiveSkills() {
  const int y = 8 - kSkillRow;  // file rows count from the top, board rows from the bottom
  for (int x = 0; x < kOverlayColumns; ++x)
    if (auto* tile = dynamic_cast<MovAbleTile*>(TileManager::instance().QueryTile(x, y)))
      tile->UpdateSkill(static_cast<SkillType>(1 + x % 3));
}

void SelectSome() {
  for (int x = 0; x < kSelectedInBottomRow; ++x)
    if (BaseTile* tile = TileManager::instance().QueryTile(x, 0)) tile->ChangeState(TileState::SELECT);
}

}  // namespace

PreviewResult PreviewStage::RunBoardSample(const std::string& name) {
  PreviewResult result;
  eng::log::LogCapture log;
  eng::random().setSeed(options_.seed);
  GameEvents().Remove();
  ResetBoardLinks();
  if (!CreateStandaloneBoard(parent_)) return std::cerr << "preview: no board template\n", result;
  result.built = true;
  std::vector<TileMapConfig_TileSet> mix;
  for (int c = 0; c < 6; ++c) mix.push_back({c, 1.f});
  GameEvents().NotifyEvent(ManagerEventID::MM_BuildMap, kRows);
  GameEvents().NotifyEvent(ManagerEventID::TM_BuildTileMap, kRows, mix, Overlays());
  GiveSkills();
  SelectSome();
  for (int i = 0; i < kSettleFrames; ++i) eng::scene().step(eng::Clock::kFixedStep);
  const std::string path = options_.outDir + "/" + name + ".png";
  if (Capture(path)) result.pictures.push_back(path);
  else std::cerr << "preview: cannot write " << path << "\n";
  for (const auto& e : log.entries())
    if (e.level != eng::log::Level::Info) ++result.warnings;
  return result;
}

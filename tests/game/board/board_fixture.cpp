/*
 * Drives a real board for the tests, from a scene and event hub cleared before each one. A picture
 * passes through Build, which turns characters into cell codes, and BuildRows, which adds the
 * colour mix and overlays and notifies the map before the tiles. Gestures are converted to world
 * points and injected as pointer events, so they take the input route instead of calling the board
 * directly. The helpers rely on the canvas and board made in SetUp, and time advances when Step is
 * called.
 */
#include "board_fixture.hpp"

#include "eng/core/clock.hpp"
#include "eng/core/random.hpp"
#include "eng/core/scene.hpp"
#include "eng/platform/packs.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/raycaster.hpp"
#include "eng/ui/ui_components.hpp"
#include "game/board/board_display.hpp"
#include "game/board/board_links.hpp"
#include "game/board/map_manager.hpp"
#include "game/board/player_input.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_link_manager.hpp"
#include "game/presentation/effect_manager.hpp"
#include "game/presentation/fly_to_target.hpp"

namespace board_test {

namespace {
// Characters not listed become ordinary tiles of a fixed colour, so '4' gives "1_0_4" and even '9'
// is accepted. The letter n leaves the colour field out on purpose of the code's grammar, unlike r
// and b.
std::string CodeOf(char c) {
  switch (c) {
    case '.': return "";
    case '?': return "1";
    case 'S': return "3";
    case 'W': return "2";
    case 'D': return "4";
    case 'r': return "5_1_2";
    case 'n': return "5_1";
    case 'R': return "6_1_2";
    case 'b': return "5_1_0";
    default: return "1_0_" + std::string(1, c);
  }
}

}  // namespace

void BoardFixture::SetUp() {
  eng::scene().clear();
  eng::registerUiComponents();
  registerBoardComponents();
  registerPresentationEffectComponents();
  // Listeners and links left by an earlier test go before the new board is created; doing this
  // later would also remove what the board has registered.
  GameEvents().Remove();
  ResetBoardLinks();
  eng::random().setSeed(7);
  eng::packs().unmountAll();
  eng::packs().setRoot(LINKFALL_SOURCE_DIR "/assets");
  canvas = eng::Object::create("Canvas");
  canvas->setRectSize({1024, 1820});
  canvas->addComponent<eng::Canvas>();
  canvas->addComponent<eng::Raycaster>();
  board = CreateStandaloneBoard(canvas);
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
  // board.
  ASSERT_NE(board, nullptr);
  events.resetPointers();
}

void BoardFixture::TearDown() {
  GameEvents().Remove();
  ResetBoardLinks();
  events.resetPointers();
  eng::scene().clear();
}

void BoardFixture::Build(const std::vector<std::string>& picture) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : picture) {
    std::vector<std::string> row;
    for (char c : line) row.push_back(codes.count(c) ? codes.at(c) : CodeOf(c));
    rows.push_back(row);
  }
  BuildRows(rows);
}

void BoardFixture::BuildRows(const std::vector<std::vector<std::string>>& rows) {
  std::vector<TileMapConfig_TileSet> mix = tileSet;
  if (mix.empty())
    for (int c = 0; c < 6; ++c) mix.push_back({c, 1.f});
  // Every cell starts without an overlay, so short or missing overlay rows are allowed. B becomes
  // 1, H becomes 2, a digit its own value, and other characters such as a dot 0.
  std::vector<std::vector<int>> sptiles(9, std::vector<int>(7, 0));
  for (std::size_t i = 0; i < overlays.size() && i < 9; ++i)
    for (std::size_t x = 0; x < overlays[i].size() && x < 7; ++x) {
      const char c = overlays[i][x];
      sptiles[i][x] = c == 'B' ? 1 : c == 'H' ? 2 : (c >= '0' && c <= '9') ? c - '0' : 0;
    }
  GameEvents().NotifyEvent(ManagerEventID::MM_BuildMap, rows);
  GameEvents().NotifyEvent(ManagerEventID::TM_BuildTileMap, rows, mix, sptiles);
  Step(30);  // let the placement tweens settle
}

// Going through the tile parent keeps the point right when the board has been moved by an offset.
eng::Vec2 BoardFixture::CellWorld(CellPos cell) const {
  return TileManager::instance().Parent()->localToWorld(MapManager::instance().GetTransformPosition(cell));
}

eng::Vec2 BoardFixture::BoardWorld(eng::Vec2 boardLocal) const {
  return TileManager::instance().Parent()->localToWorld(boardLocal);
}

void BoardFixture::Press(CellPos cell) { Press(CellWorld(cell)); }
void BoardFixture::Press(eng::Vec2 world) {
  pointer = world;
  events.inject({eng::PointerInput::Down, 0, world, true});
}
void BoardFixture::MoveTo(CellPos cell) { MoveTo(CellWorld(cell)); }
void BoardFixture::MoveTo(eng::Vec2 world) {
  pointer = world;
  events.inject({eng::PointerInput::Move, 0, world, true});
}
// The finger lifts where it last was, which is why Press and MoveTo store the position.
void BoardFixture::Release() { events.inject({eng::PointerInput::Up, 0, pointer, true}); }

void BoardFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) eng::scene().step(eng::Clock::kFixedStep);
}

// The drag is left open, so a test can inspect the path before calling Release. The list must hold
// at least one cell.
void BoardFixture::Draw(const std::vector<CellPos>& cells) {
  Press(cells.front());
  for (std::size_t i = 1; i < cells.size(); ++i) MoveTo(cells[i]);
}

std::vector<CellPos> BoardFixture::PathCells() const {
  std::vector<CellPos> cells;
  for (const BaseTile* t : TileManager::instance().SelectedTiles()) cells.push_back(t->GetCellPos());
  return cells;
}

}  // namespace board_test

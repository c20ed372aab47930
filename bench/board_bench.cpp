// Board engine in steady play: 200 moves drawn through the event system on the headless
// fixed-step clock (press, drag along a same-colour path, release, wait for the falls),
// measured after 400 warm-up moves. Reports the heap allocations per frame once the pools
// are warm (goal 0; what remains is an effect pool reaching a new high-water mark when
// more effects of one name show at once than ever before) and the frames a move takes.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "alloc_counter.hpp"
#include "eng/core/clock.hpp"
#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "eng/core/scene.hpp"
#include "eng/platform/packs.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/event_system.hpp"
#include "eng/ui/raycaster.hpp"
#include "eng/ui/ui_components.hpp"
#include "game/board/board_display.hpp"
#include "game/board/board_links.hpp"
#include "game/board/map_manager.hpp"
#include "game/board/player_input.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_link_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/presentation/effect_manager.hpp"

namespace {

struct Board {
  eng::EventSystem events;
  eng::Object* canvas = nullptr;

  void SetUp() {
    eng::scene().clear();
    eng::registerUiComponents();
    registerBoardComponents();
    GameEvents().Remove();
    eng::random().setSeed(42);
    eng::packs().unmountAll();
    eng::packs().setRoot(LINKFALL_PACK_DIR);
    canvas = eng::Object::create("Canvas");
    canvas->setRectSize({1024, 1820});
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::Raycaster>();
    CreateStandaloneBoard(canvas);
    Build();
  }
  void Build() {
    const std::vector<std::vector<std::string>> rows(9, std::vector<std::string>(7, "1"));
    std::vector<TileMapConfig_TileSet> set;
    for (int c = 0; c < 5; ++c) set.push_back({c, 1.f});
    GameEvents().NotifyEvent(ManagerEventID::MM_BuildMap, rows);
    GameEvents().NotifyEvent(ManagerEventID::TM_BuildTileMap, rows, set,
                             std::vector<std::vector<int>>(9, std::vector<int>(7, 0)));
  }
  void Step() { eng::scene().step(eng::Clock::kFixedStep); }
  eng::Vec2 World(CellPos c) const {
    return TileManager::instance().Parent()->localToWorld(MapManager::instance().GetTransformPosition(c));
  }
};

// A path of 3+ same-colour neighbours, greedy from each cell; fixed storage.
int FindPath(std::array<CellPos, 63>& path) {
  TileManager& tm = TileManager::instance();
  for (int sx = 0; sx < 7; ++sx)
    for (int sy = 0; sy < 9; ++sy) {
      const BaseTile* start = tm.QueryTile(sx, sy);
      if (!start || start->GetTileType() != TileType::MoveAble) continue;
      std::array<bool, 63> used{};
      int n = 0;
      path[n++] = {sx, sy};
      used[sx * 9 + sy] = true;
      bool grew = true;
      while (grew && n < 8) {
        grew = false;
        const CellPos tail = path[n - 1];
        for (int dx = -1; dx <= 1 && !grew; ++dx)
          for (int dy = -1; dy <= 1 && !grew; ++dy) {
            const int x = tail.x + dx, y = tail.y + dy;
            const BaseTile* t = tm.QueryTile(x, y);
            if (!t || used[x * 9 + y] || t->GetTileType() != TileType::MoveAble) continue;
            if (t->TileSubType() != start->TileSubType()) continue;
            used[x * 9 + y] = true;
            path[n++] = {x, y};
            grew = true;
          }
      }
      if (n >= 3) return n;
    }
  return 0;
}

void BM_Board200Moves(benchmark::State& state) {
  for (auto _ : state) {
    Board board;
    board.SetUp();
    TileManager& tm = TileManager::instance();
    std::array<CellPos, 63> path{};
    long frames = 0, measuredFrames = 0, rebuilds = 0;
    long long measuredAllocs = 0;
    constexpr int kMoves = 600, kWarmUp = 400;
    for (int move = 0; move < kMoves; ++move) {
      const int n = FindPath(path);
      if (n == 0) {  // only specials and honey left to link: start over
        GameEvents().NotifyEvent(ManagerEventID::TM_ClearTileMap);
        board.Build();
        ++rebuilds;
        continue;
      }
      const bool measure = move >= kWarmUp;
      const long long before = bench::allocationCount();
      board.events.inject({eng::PointerInput::Down, 0, board.World(path[0]), true});
      for (int i = 1; i < n; ++i) board.events.inject({eng::PointerInput::Move, 0, board.World(path[i]), true});
      board.events.inject({eng::PointerInput::Up, 0, board.World(path[n - 1]), true});
      int f = 0;
      do {
        board.Step();
        ++f;
      } while ((tm.InputBlocked() || tm.CheckHasDrop() || f < 12) && f < 600);
      frames += f;
      if (measure) {
        measuredFrames += f;
        measuredAllocs += bench::allocationCount() - before;
      }
    }
    state.counters["allocs_per_frame"] = measuredFrames ? double(measuredAllocs) / double(measuredFrames) : 0;
    state.counters["frames_per_move"] = double(frames) / kMoves;
    state.counters["tiles_made"] = double(tm.TilesMade());
    state.counters["segments_made"] = double(TileLinkManager::instance().LinesMade());
    state.counters["rebuilds"] = double(rebuilds);
    eng::scene().clear();
  }
}
BENCHMARK(BM_Board200Moves)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

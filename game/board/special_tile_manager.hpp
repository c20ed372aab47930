// SpecialTileManager: the overlay grid (bubbles and honey) laid over the 7 x 9 board,
// built from the level file's sptiles rows, and the overlay rules of a release.
//
//   SpecialTileManager::instance().Init();   // start-up; fills the overlay board links
//   int kind = SpecialTileManager::instance().QuerySingleTile({3, 4});  // SpecialTileType
//
// Grid: baseSpecials[x][y], row 0 at the bottom like the tile grid; every cell holds an
// overlay or the shared m_emptySpTile (before the first build: nothing, read as none).
// Events (GameEvents()): GC_SetSpecialParentPos(std::array<float, 3>) -> SetPos,
// MM_BuildSpMap(rows) -> BuildSpecialMap, MM_ClearSpMap() -> ClearSpMap.
// Raised: UIEventID::PlayUITween with a bubble's flight, GC_GatherGoalItem("4_1", 1)
// 0.6 s after a bubble pops.
// Rules per release (CheckNeedToCreatHoney, after every blast): honey next to a removed
// tile (above, right, below, left) breaks; if none broke, one random honey spreads into
// its first free ordinary neighbour (above, right, below, left). Never once the level is over.
// sptiles codes other than 1 (bubble) and 2 (honey) are no overlay.
// Overlay objects are made per level (and per spread) and destroyed when they leave.
// Clearing the board pops its bubbles (the tiles are recycled), but ClearSpMap, raised
// with it, drops their reports: they would otherwise count for the next level.
// Not supported: boards of another size than 7 x 9.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "eng/core/timer.hpp"
#include "game/board/board_types.hpp"
#include "game/board/special_tiles.hpp"
#include "game/board/tile_ref_set.hpp"
#include "game/config/constant.hpp"
#include "game/core/single_manager.hpp"

class SpecialTileManager : public SingleManager<SpecialTileManager> {
 public:
  using SpTileRows = std::vector<std::vector<int>>;
  static constexpr float kBubbleReportDelay = 0.6f;  // seconds from the pop to the goal report

  SpecialTileManager();
  ~SpecialTileManager() override;
  void Init() override;      // empty grid, the three listeners, the overlay board links
  void OnRemove() override;  // removes the listeners

  void SetPos(std::array<float, 3> pos);   // the overlay layer follows the board offset
  void SetDefaultParent(eng::Object* parent);  // the board display's own overlay layer
  eng::Object* ParentNode() const;         // the in-game screen's layer, else the default
  void BuildSpecialMap(SpTileRows config);  // file rows, top row first
  void ClearSpMap();                        // destroys every overlay object; drops due bubble reports
  BaseSpecialTile* GetNewTile(SpecialTileType type, CellPos pos);  // null for other kinds
  int QuerySingleTile(CellPos cell) const;  // SpecialTileType as int; 0 outside the grid
  bool IsHoney(CellPos cell) const { return QuerySingleTile(cell) == static_cast<int>(SpecialTileType::HONEY); }
  bool IsBubble(CellPos cell) const { return QuerySingleTile(cell) == static_cast<int>(SpecialTileType::BUBBLE); }
  BaseSpecialTile* At(CellPos cell) const;  // null outside the grid
  void MakeSpTileEmpty(CellPos cell);
  void SpMapAdd(BaseSpecialTile* tile, CellPos cell);
  bool PointerDownCheck(const std::string& name) const;  // may a path start on this object's cell
  void PokeBubble(CellPos cell);            // a bubble's tile joined a path: trigger "pop"
  void CheckContainGatherSP(CellPos cell);  // a tile in this cell was recycled: pop its bubble
  void CheckHasHoney(int x, int y);         // removes honey from the cell, if any
  void CheckNeedToCreatHoney(const TileRefSet& tiles);
  void HoneyMove(std::vector<HoneySpecialTile*>& honeyTiles, const TileRefSet& tiles);

  // Honey spreads still sliding; with bubble reports still due, Busy (the settle wait).
  bool SpreadRunning() const { return m_spreading > 0; }
  bool Busy() const { return m_spreading > 0 || m_reportsDue > 0; }
  bool ReportsDue() const { return m_reportsDue > 0; }  // a popped bubble's goal report is on its way
  void NoteSpreadStarted(float seconds);

 private:
  void RegisterHandlers(bool add);
  eng::Object* Template();

  std::array<std::array<BaseSpecialTile*, Constant::MAX_ROW>, Constant::MAX_COLUMN> baseSpecials{};
  eng::Weak<eng::Object> m_parent, m_defaultParent, m_template;
  std::vector<std::unique_ptr<BaseSpecialTile>> m_owned;  // this level's overlays, live or gone
  std::vector<HoneySpecialTile*> m_honeyScratch;
  int m_spreading = 0;
  int m_reportsDue = 0;
  std::vector<eng::Subscription> m_reports;  // due bubble reports: a cleared level's never arrive
  static std::unique_ptr<EmptySpTile> m_emptySpTile;
};

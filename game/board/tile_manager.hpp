// TileManager: the board engine's central manager. Owns the 7 x 9 grid of tiles, the
// player's path, the tile pool and the level's colour mix, and answers the board events.
//
// Index (one file per job):
//   tile_manager.cpp    set-up, board build from the cell codes, colour draw, tile pool
//   colour_draw.cpp     the weighted walk behind GetRandomTileType
//   tile_select.cpp     path selection: link rules, backing up, gap steps, cancels
//   tile_highlight.cpp  tail marker, link line request, grey tint of unusable tiles
//   tile_gravity.cpp    TileDrop: gravity passes, refill, hole filling
//   tile_release.cpp    PlayerFingerRelease (the release judge) and the release routine
//
// Grid: m_tileMap[x][y], x column 0-6, y row 0-8 from the bottom. After a build every
// entry holds a tile, the shared wall placeholder (outside the board) or the shared empty
// placeholder (a hole); board code recognises the placeholders by identity.
//
// Events (GameEvents()): TM_SetTileParent(eng::Object*) once; TM_BuildTileMap(rows,
// tileSet, sptiles); TM_ClearTileMap(); GC_SetParentPos(std::array<float, 3>);
// TM_CancelRemoveTile(). Raised: TLM_ShowLink(const std::vector<Dat_TileLinkParam>&),
// TLM_ClearLink(), MM_BuildSpMap(sptiles); tile taps raise TM_* with a BaseTile*.
//
// Timing (fixed 1/60 s clock): backing up by 3 or more tiles waits 1 s of rest (every
// further drag restarts it), by 1-2 tiles happens in the next frame; a path is dropped
// after 2 s outside the board. Falls take 0.12 s for a first cell, 0.025 s less for each
// further cell in a row, never under 0.06 s.
// Tiles are pooled: after the first moves a move creates no objects.
// Not supported here (the clearing half of the board, which fills in FingerRelease and
// registers its own handlers): damage, neighbour damage, specials, the hit-point
// count-down, honey rules, goals, score, the dead-board reshuffle and the boosters'
// handlers (TM_EnableTileButton, TM_RefreshAllTile, TM_RefreshOneTile,
// TM_ClearSameColorTile, TM_DeleteOneTile).
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/routine.hpp"
#include "eng/core/timer.hpp"
#include "game/board/base_tile.hpp"
#include "game/board/board_types.hpp"
#include "game/board/colour_draw.hpp"
#include "game/config/constant.hpp"
#include "game/config/tile_map_config.hpp"
#include "game/core/single_manager.hpp"

class MovAbleTile;
class WallTile;
class EmptyTile;

class TileManager : public SingleManager<TileManager> {
 public:
  using TileMapRows = std::vector<std::vector<std::string>>;
  using TileSet = std::vector<TileMapConfig_TileSet>;
  using SpTileRows = std::vector<std::vector<int>>;
  static constexpr float kShortenRestSeconds = 1.0f;  // backing up by 3+ tiles waits this long
  static constexpr float kLeaveSeconds = 2.0f;        // outside the board this long drops the path

  TileManager();
  ~TileManager() override;
  void Init() override;      // pools, listeners, praise thresholds
  void OnRemove() override;  // removes the listeners

  // ---- set-up, build, pool (tile_manager.cpp) ----
  void SetTileParent(eng::Object* parent);  // TM_SetTileParent; runs once
  void SetPos(std::array<float, 3> pos);    // GC_SetParentPos
  void BuildTileMap(TileMapRows tileMapConfig, TileSet tileSet, SpTileRows spTileConfig);
  void ClearTileMap();                      // every tile back to the pool
  int GetRandomTileType(int exclude);       // weighted colour draw; exclude -1 for none
  BaseTile* GetTile(TileType tileType, int tileSubType, CellPos cellPos, int hp, int colorType);
  BaseTile* GetCachedTile(TileType tileType);  // newest pooled tile of that kind, or null
  BaseTile* TileFactory(TileType tileType, int subTileType, eng::Object* object, CellPos pos, int hp, int colorType);
  void RecycleTile(BaseTile* tile);
  BaseTile* QueryTile(int x, int y) const;  // null outside 0-6 x 0-8
  std::vector<BaseTile*> GetFixedGenTile() const;
  bool IsFixedGenTile(const BaseTile* tile) const;
  // Collection (goal module) takes a fixed tile out of the set.
  void ForgetFixedGenTile(const BaseTile* tile);

  // ---- selection (tile_select.cpp) ----
  static CellPos ConvertCoordinateString(const std::string& name) { return ConvertCellName(name); }
  bool ValidCheck(int x, int y) const;      // may this cell join a path at all
  bool SelectTile(CellPos cell);            // add, or back up to, this cell
  bool TrySelectThisTile(const std::string& name);
  void IncrementalSelectFromTail(CellPos dir);  // one gap step; never backs up
  void CancelAllSelect();
  void CancelRemoveTile();                  // TM_CancelRemoveTile
  eng::Object* GetTail() const;             // tail tile's object, null for an empty path
  int GetSelectCount() const { return static_cast<int>(m_SelectTile.size()); }
  const std::vector<BaseTile*>& SelectedTiles() const { return m_SelectTile; }
  bool RemovePending() const { return m_removeCancel.active(); }
  void IsBlockInput(bool block) { BlockPlayerInput = block; }

  // ---- highlight (tile_highlight.cpp) ----
  void UpdateSelectEffect();                // tail marker, then TLM_ShowLink
  void TileHighlight();                     // highlight for the current tail
  void DoHighlight(HighlightType hType, int tileType, CellPos cellPos);
  bool ShowSelectEffectInThisTile(const std::string& tileName, bool show);  // the press look
  void ClearTileLink();                     // TLM_ClearLink
  void ClearSelectEffect();                 // path tiles back to NORMAL; the path stays

  // ---- gravity (tile_gravity.cpp) ----
  eng::Routine TileDrop();                  // until settled and refilled
  void CheckAllCanDropTile(std::vector<Dat_TileDrop>& moves);  // one gravity pass, appends
  void SpawnNewTile(std::vector<Dat_TileDrop>& moves);         // one refill pass, appends
  bool CheckHasDrop() const;                // a tile of rows 1-8 still DROPING
  void CheckEnpty();                        // fills every remaining hole
  bool IsMovableTile(int x, int y) const;
  bool IsBarrierAndNoDrop(int x, int y) const;
  std::vector<MovAbleTile*> GetAllMovableTile() const;
  bool CheckBottomIsDuckTile();             // duck collection (overlay rules), through boardLinks()

  // ---- release (tile_release.cpp) ----
  void PlayerFingerRelease();               // judges the path; a counted path starts FingerRelease
  eng::Routine FingerRelease(bool tryCreateSpecial, bool dontCheck, float waitTime);
  eng::Routine ReleaseAndStep();            // FingerRelease(true, false, 0), then GC_StepIn

  // ---- board state ----
  bool BlockPlayerInput = false;
  bool SkipRemainingStep = false;
  bool IsDoingSkip = false;
  bool isContainRocket = false;
  int RealBottomCol = -1;
  int m_achieveGood = 0, m_achieveAwesome = 0, m_achieveAmazing = 0;
  BaseTile* WallPlaceholder() const;
  BaseTile* EmptyPlaceholder() const;
  eng::Object* Parent() const { return m_parent.get(); }
  std::size_t PoolSize() const { return m_tilePool.size(); }
  std::size_t TilesMade() const { return m_allTiles.size(); }  // every tile ever made (pool growth)

 private:
  void RegisterHandlers(bool add);
  void PlaceBuiltTile(const std::string& cell, CellPos pos);
  void FinishShortening();
  void AfterPathChange();                   // UpdateSelectEffect + TileHighlight

  std::vector<BaseTile*> m_tilePool;
  eng::Weak<eng::Object> m_tileTemplate;
  eng::Weak<eng::Object> m_parent;
  std::array<std::array<BaseTile*, Constant::MAX_ROW>, Constant::MAX_COLUMN> m_tileMap{};
  std::vector<BaseTile*> m_SelectTile;
  std::vector<BaseTile*> m_fixedGenTile;      // insertion-ordered set
  eng::Subscription m_removeCancel;
  TileSet m_tileSet;
  float m_totalRate = 0;
  TileSet m_drawScratch;                    // GetRandomTileType's filtered list, reused
  std::vector<Dat_TileLinkParam> m_linkScratch;
  std::vector<BaseTile*> m_pendingRemoval;   // tiles the pending shortening will drop, tail first
  std::vector<Dat_TileDrop> m_dropScratch;
  std::vector<CellPos> m_cellScratch;
  std::vector<BaseTile*> m_movedScratch;     // tiles moved in this pass

  // Every tile ever made; the grid, the path and the pool refer into it.
  std::vector<std::unique_ptr<BaseTile>> m_allTiles;
  std::unique_ptr<WallTile> m_wallTile;
  std::unique_ptr<EmptyTile> m_emptyTile;
};

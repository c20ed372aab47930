// TileManager: the board engine's central manager. Owns the 7 x 9 grid of tiles, the
// player's path, the tile pool and the level's colour mix, runs the release of a path
// (damage, specials, honey, score, goals, gravity, a new special, the dead-board check)
// and answers the board's events.
//
// Index (one file per job):
//   tile_manager.cpp    set-up, board build from the cell codes, colour draw, tile pool
//   colour_draw.cpp     the weighted walk behind GetRandomTileType
//   tile_select.cpp     path selection: link rules, backing up, gap steps, cancels
//   tile_highlight.cpp  tail marker, link line request, grey tint of unusable tiles
//   tile_gravity.cpp    TileDrop: gravity passes, refill, hole filling
//   tile_release.cpp    PlayerFingerRelease, the release routine FingerRelease, the
//                       single-tile booster, the leftover-specials routines
//   release_sets.hpp    ReleaseSets: one release's working sets, in its routine frame
//   input_gate.hpp      InputGate: blocked board input and the releases' holds on it
//   release_score.cpp   ScoreCount (rating and points), the release sound, goal reports
//   tile_skills.cpp     special tiles: giving, blast shapes, waves, colour clear,
//                       the remaining-moves conversion
//   tile_rockets.cpp    rocket targets and their hits
//   rocket_flights.cpp  RocketFlights: the rockets in the air, the rocket effect pool
//   barrier_damage.cpp  neighbour damage and the hit-point count-down
//   board_check.cpp     dead-board check, reshuffle, one-tile recolour, tile buttons
//   tile_ducks.cpp      duck collection at the real bottom row
//   special_tile_manager.cpp  the honey rule's tile side (CheckHoneySp, HoneyAroundCheck)
//
// Grid: m_tileMap[x][y], x column 0-6, y row 0-8 from the bottom. After a build every
// entry holds a tile, the shared wall placeholder (outside the board) or the shared empty
// placeholder (a hole); board code recognises the placeholders by identity.
//
// Events (GameEvents()): TM_SetTileParent(eng::Object*) once; TM_BuildTileMap(rows,
// tileSet, sptiles); TM_ClearTileMap(); GC_SetParentPos(std::array<float, 3>);
// TM_CancelRemoveTile(); boosters: TM_EnableTileButton(bool), TM_RefreshAllTile(bool),
// TM_RefreshOneTile / TM_ClearSameColorTile / TM_DeleteOneTile (BaseTile*).
// Raised: TLM_ShowLink, TLM_ClearLink, MM_BuildSpMap(sptiles), GC_AddScore(uint32),
// GC_GatherGoalItem(key, count), GC_StepIn() once per counted finger release; on the
// interface bus PlayUITween (goal flights, score flights), ShowTip (dead board),
// ShowStepTip / HideStepTip; on the guide bus GUIDE_HideMask and the level's GUIDE_n_3.
//
// Timing (fixed 1/60 s clock): backing up by 3 or more tiles waits 1 s of rest (every
// further drag restarts it), by 1-2 tiles happens in the next frame; a path is dropped
// after 2 s outside the board. Falls take 0.12 s for a first cell, 0.025 s less for each
// further cell in a row, never under 0.06 s. A release: rockets fly 0.6 s, fired specials
// add 0.1 s; removed tiles grow to 1.5 over 0.2 s and shrink over 0.3 s, and are
// recycled at 0.5 s; scores count at 0.3 s; goals report and falling starts at 0.55 s
// plus one frame; a new special waits 0.25 s more (its skill lands 1 s after it is given).
// Tiles are pooled: after the first moves a move creates no objects, and the release's
// sets live in its routine frame (ReleaseSets).
// Releases at once: a duck collection's inner releases run beside the release that
// dropped the ducks; board input stays blocked until the last one ends, and a tile being
// taken away by one release is never linked, removed or counted by another.
// Not supported: boards of another size than 7 x 9.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "eng/core/routine.hpp"
#include "eng/core/timer.hpp"
#include "game/board/base_tile.hpp"
#include "game/board/board_types.hpp"
#include "game/board/colour_draw.hpp"
#include "game/board/input_gate.hpp"
#include "game/board/rocket_flights.hpp"
#include "game/board/tile_ref_set.hpp"
#include "game/config/constant.hpp"
#include "game/config/tile_map_config.hpp"
#include "game/core/single_manager.hpp"
#include "game/presentation/tween_params.hpp"

class MovAbleTile;
class BarrierTile;
class WallTile;
class EmptyTile;
class HoneySpecialTile;
struct ReleaseSets;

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
  // Pointer input on the board, booster buttons and the pause control are ignored while
  // set: a release runs or is due, the board is being built, reshuffled or takes taps.
  bool InputBlocked() const { return m_input.Blocked(); }
  // The tutorial's block: on, or off unless a release holds the board.
  void IsBlockInput(bool block) { m_input.Block(block); }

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
  bool CheckBottomIsDuckTile();             // duck collection, through boardLinks()

  // ---- release (tile_release.cpp) ----
  void PlayerFingerRelease();               // judges the path; a counted path starts FingerRelease
  void RaiseGuideHideMask();                // GUIDE_HideMask, on the tutorial's levels while it runs
  // The release routine. A finger release uses (true, false, 0); boosters, ducks and the
  // leftover specials use (false, true, 0). Completes after the dead-board check.
  eng::Routine FingerRelease(bool tryCreateSpecial, bool dontCheck, float waitTime);
  eng::Routine ReleaseAndStep();            // FingerRelease(true, false, 0), then GC_StepIn
  // Starts a release (or what leads to one) that a board clear ends with the board.
  void StartRelease(eng::Routine release);
  void StopReleases();                      // ClearTileMap: nothing more lands on the old board
  bool SelectTilesPreCheck();               // drops colour groups under 3; true if one of 3+ is left
  void GatherReuseTile(TileRefSet& reuseTile);  // damage pass over the path: the destroyed ones
  void DeleteOneTile(BaseTile* tile);       // TM_DeleteOneTile: the release starts 0.4 s later
  eng::Routine ClearAllSkillTile();         // leftover specials, one release each, scan order
  eng::Routine ClearAllSkillTileOver();     // every leftover special in one release
  // A release runs or a booster's release is about to start (the colour clear's 0.3 s,
  // the single-tile booster's 0.4 s). Each holds board input (InputGate).
  bool ReleaseRunning() const { return m_input.Held(); }

  // ---- score, sound, goals (release_score.cpp) ----
  // Rating of a release of n ordinary tiles (thresholds good < awesome < amazing).
  static ScoreType RateRelease(int n, int good, int awesome, int amazing);
  static int ScorePerTile(ScoreType rating);  // 10, 11, 12, 13
  void ScoreCount(std::span<const eng::Vec2> cellPos, bool skipTween);  // world positions
  void PlayAudio();                         // plays m_tileAudioType, then None
  void LowerAudio(TileAudioType type);      // keeps the higher-priority (smaller) sound
  static int ReleaseSoundId(TileAudioType type);  // -1 for None
  void GatherGoalItem(const TileRefSet& tiles);
  static std::string GoalKey(const BaseTile& tile);  // "1_3", "2_0", "2_34"
  // Path lengths for the praise grades. Init reads them from the constants "good_min",
  // "awesome_min", "amazing_min" (0 without a loaded table, as on a bare test board).
  void SetRatingThresholds(int good, int awesome, int amazing);
  // Seconds until the praise banner of the latest release has played (it shows 2 s after
  // the release's score, for the effect's time); 0 when none is due or showing.
  float PraiseTimeLeft() const;

  // ---- specials (tile_skills.cpp) ----
  // One random ordinary tile without skill or honey gets a skill (`color` carries it when
  // isFixedColor); gives up once every cell was tried without finding one. With the
  // effect (and no fixed skill) the skill lands 1 s later, at the end of its flight.
  void CreateSkillTile(bool showEffect, bool isFixedColor, int color);
  bool SkillLanding() const { return m_skillsLanding > 0; }  // a given skill still in flight
  BlastHits UseTileSkill(MovAbleTile& tile, bool skipEffect);  // the blast's hits; clears honey
  void HorizontalSkill(int x, int y, BlastHits& tiles);
  void VerticalSkill(int x, int y, BlastHits& tiles);
  void NearbyClearSkill(int x, int y, BlastHits& tiles);
  // Fires the specials of skillTiles and, wave after wave, every special their blasts
  // reach; every tile destroyed joins checkList. usedTile: fired ones (null: a fresh set).
  void FindSkillTileAndUseIt(TileRefSet& checkList, TileRefSet& skillTiles, TileRefSet* usedTile, bool skipEffect);
  void ClearSameColor(BaseTile* search);    // TM_ClearSameColorTile: the release starts 0.3 s later
  eng::Routine RemainingStepCreateSkillTile();  // after a win: moves left become specials
  bool IsDoingSkip() const { return m_isDoingSkip; }  // that conversion runs
  // The win screen's skip: the running conversion finishes at once. Ignored while none runs.
  void SkipRemainingStep();
  bool SkipRequested() const { return m_skipRemainingStep; }

  // ---- rockets (tile_rockets.cpp; the flights: rocket_flights.cpp) ----
  using RocketTargets = TileRefList<Constant::ROCKET_EFFECT_COUNT>;
  // Its targets take a hit each (destroyed ones join checkList); a flight to each.
  void FireRocket(BarrierTile& rocket, const TileRefSet& exclude, TileRefSet& checkList);
  RocketTargets RocketTileRelease(const TileRefSet& removeTiles);  // barriers, goal/bubble tiles, others
  bool RocketsFlying() const { return m_rockets.Flying(); }
  const RocketFlights& Rockets() const { return m_rockets; }

  // ---- barriers (barrier_damage.cpp) ----
  // Wooden boxes (and kinds without a name) next to removed tiles: a box loses at most 1
  // per release. Destroyed ones go into `record`.
  void CheckCanDeleteBarrier(const TileRefSet& tiles, TileRefSet& record);
  // Count-down: hp times func, a wait of 1 / hp + 0.02 s, func2.
  void StartHpSub(int hp, eng::Function<void()> func, eng::Function<void()> func2);
  eng::Routine HpSub(int hp, eng::Function<void()> func, eng::Function<void()> func2);

  // ---- overlays (special_tile_manager.cpp, tile_ducks.cpp) ----
  bool CheckHoneySp(const std::vector<HoneySpecialTile*>& sptiles, const TileRefSet& tiles);  // true: none broke
  bool HoneyAroundCheck(HoneySpecialTile& honey);  // sets clonePos to a free ordinary neighbour
  bool CollectBottomDucks();                // ducks on the real bottom row leave, one release each

  // ---- dead board and boosters (board_check.cpp) ----
  using ColourCells = std::array<std::array<bool, Constant::MAX_ROW>, Constant::MAX_COLUMN>;
  struct CellRecord {
    std::array<CellPos, 3> cells{};
    int count = 0;
    bool contains(CellPos c) const;
  };
  void MapCheck();                          // no three connected tiles of a colour: tip, reshuffle
  // The moves the check's search finds, at most one per starting tile, in its order (by
  // colour of first appearance, then cell): each three connected ordinary tiles of one
  // colour, none under honey. Fills `out` from the front; returns how many it holds.
  int FindMoves(std::span<CellRecord> out) const;
  static std::array<CellPos, 3> AsPath(const CellRecord& record);  // each cell touching the next
  static void DepthFirstSearch(const ColourCells& dataSet, CellPos cellPos, CellRecord& record);
  void RefreshAllTile(bool isProp);         // TM_RefreshAllTile: new colours, as many specials
  // The reshuffle's look: each tile's picture glides in over kShuffleSlideTime from one of
  // `cells` (cells that held its new colour before; the one used is taken out).
  static constexpr float kShuffleSlideTime = 0.3f;
  static void SlideFromFormerCell(MovAbleTile& tile, std::vector<CellPos>& cells);
  void RefreshOneTile(BaseTile* tile);      // TM_RefreshOneTile: another colour of the mix
  // TM_EnableTileButton: taps instead of drags. Back to drags, input stays blocked while a
  // release runs or is about to (the tapped booster's own).
  void EnableTileButton(bool enable);

  // ---- board state ----
  // The lowest board row with any non-empty cell string in the level; -1 before a build.
  int RealBottomCol() const { return m_realBottomCol; }
  eng::Vec2 CellWorldPosition(CellPos cell) const;  // a cell centre in world units
  static eng::Vec2 WorldPos(const BaseTile& tile);  // its object's world position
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
  void RegisterClearingHandlers(bool add);
  void CollectHits(SkillType skill, CellPos c, BlastHits& tiles) const;
  // The release's steps between its waits (tile_release.cpp).
  bool TakePath(ReleaseSets& sets);         // damage pass over the path; true: it earns a special
  void SpreadDamage(ReleaseSets& sets);     // neighbour damage, then the specials in waves
  void StartRemoval(ReleaseSets& sets);     // removal of the taken tiles, the release sound
  // Step 9 for one tile: grow, shrink, effect, recycle. False for a tile another release
  // already takes away: it is not this release's to remove, count or report.
  bool PlayRemoval(BaseTile* tile);
  void ReportRemoval(BaseTile* tile);        // clear effect and goal flight at 0.3 s
  bool IsOrdinary(const BaseTile* tile) const;
  int Cols() const;
  int Rows() const;
  eng::Routine ColourClearSequence(eng::Vec2 from, std::array<eng::Vec2, TileRefSet::kCapacity> targets,
                                   std::size_t count);

  std::vector<BaseTile*> m_tilePool;
  eng::Weak<eng::Object> m_tileTemplate;
  eng::Weak<eng::Object> m_parent;
  std::array<std::array<BaseTile*, Constant::MAX_ROW>, Constant::MAX_COLUMN> m_tileMap{};
  std::vector<BaseTile*> m_SelectTile;
  std::vector<BaseTile*> m_fixedGenTile;      // insertion-ordered set
  eng::Subscription m_removeCancel;
  std::vector<eng::RoutineHandle> m_releases;  // started by StartRelease, finished ones pruned
  eng::Subscription m_deleteOneStart;          // the single-tile booster's release, due
  TileSet m_tileSet;
  float m_totalRate = 0;
  TileSet m_drawScratch;                    // GetRandomTileType's filtered list, reused
  std::vector<Dat_TileLinkParam> m_linkScratch;
  std::vector<BaseTile*> m_pendingRemoval;   // tiles the pending shortening will drop, tail first
  std::vector<Dat_TileDrop> m_dropScratch;
  std::vector<CellPos> m_cellScratch;
  std::vector<BaseTile*> m_movedScratch;     // tiles moved in this pass
  InputGate m_input;                         // BlockPlayerInput and the releases' holds
  RocketFlights m_rockets;                   // rocketList and the flights in the air
  int m_skillsLanding = 0;
  bool m_skipRemainingStep = false;          // SkipRemainingStep
  bool m_isDoingSkip = false;                // IsDoingSkip
  bool m_isContainRocket = false;            // a rocket fired during the current release
  int m_realBottomCol = -1;
  int m_achieveGood = 0, m_achieveAwesome = 0, m_achieveAmazing = 0;
  double m_praiseEndsAt = 0;                 // scaled clock time the latest praise ends
  TileAudioType m_tileAudioType = TileAudioType::None;  // lowest value wins

  // Every tile ever made; the grid, the path and the pool refer into it.
  std::vector<std::unique_ptr<BaseTile>> m_allTiles;
  std::unique_ptr<WallTile> m_wallTile;
  std::unique_ptr<EmptyTile> m_emptyTile;
};

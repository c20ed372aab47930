// The release: PlayerFingerRelease judges the path when the finger lifts, FingerRelease
// runs one release step by step (the waits are part of the game's feel and of its order:
// removed tiles are recycled at 0.5 s, before falling begins at 0.55 s plus a frame).
// Also here: the single-tile booster and the routines that fire leftover specials.
#include <algorithm>
#include <cmath>
#include <limits>

#include "eng/core/clock.hpp"
#include "eng/core/object.hpp"
#include "eng/core/routine.hpp"
#include "eng/core/tween.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/board/board_links.hpp"
#include "game/board/movable_tile.hpp"
#include "game/board/release_sets.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/presentation/effect_manager.hpp"

namespace {
constexpr std::size_t kMinPath = 3;
constexpr int kMinColourGroup = 3;
constexpr std::size_t kNewSpecialPath = 5;  // destroyed by the path itself: more earn a special
constexpr float kRemovalGrowSeconds = 0.2f;
constexpr float kRemovalShrinkSeconds = 0.3f;
constexpr float kRemovalScale = 1.5f;
// 0.2 + 0.1 puts the clear effect and the goal flight at 0.3 s, the same moment as kScoreDelay,
// while the tile is shrinking.
constexpr float kClearEffectAfterGrow = 0.1f;
constexpr float kScoreDelay = 0.3f;
constexpr float kFallDelay = 0.55f;  // plus one frame: after every removed tile is recycled
constexpr float kSkillWait = 0.1f;
constexpr float kNewSpecialWait = 0.25f;
constexpr float kDeleteOneDelay = 0.4f;
constexpr int kSoundDeleteOne = 6;

// The level's guide event at the end of a release, with its integer.
struct GuideEnd {
  int level;
  EventId<int> eventId;
  int value;
};
constexpr std::array<GuideEnd, 8> kGuideEnds{{{1, ManagerEventID::GUIDE_1_4, 3},
                                              {6, ManagerEventID::GUIDE_2_3, 2},
                                              {11, ManagerEventID::GUIDE_3_3, 2},
                                              {21, ManagerEventID::GUIDE_4_3, 2},
                                              {37, ManagerEventID::GUIDE_5_3, 2},
                                              {61, ManagerEventID::GUIDE_6_3, 2},
                                              {81, ManagerEventID::GUIDE_7_3, 2},
                                              {101, ManagerEventID::GUIDE_8_3, 2}}};

bool IsRocket(const BaseTile* t) {
  return t->GetTileType() == TileType::Barrier && t->TileSubType() == static_cast<int>(BarrierType::Rocket);
}
bool IsWoodBox(const BaseTile* t) {
  return t->GetTileType() == TileType::Barrier && t->TileSubType() == static_cast<int>(BarrierType::WoodBox);
}
}  // namespace

void TileManager::RaiseGuideHideMask() {
  const BoardLinks& links = boardLinks();
  if (links.GuideStep() <= Constant::GUIDE_MAX_STEP && IsGuideLevel(links.Level()))
    GuideEvents().NotifyEvent(ManagerEventID::GUIDE_HideMask);
}

// Three tiles including a barrier leave at most two movable ones, too few for the colour group
// SelectTilesPreCheck demands, so such a path is cancelled before a release starts. Longer mixed
// paths are judged there, by colour.
void TileManager::PlayerFingerRelease() {
  DoHighlight(HighlightType::None, 0, {0, 0});
  const std::size_t count = m_SelectTile.size();
  const bool hasBarrier = std::any_of(m_SelectTile.begin(), m_SelectTile.end(),
                                      [](const BaseTile* t) { return t->GetTileType() == TileType::Barrier; });
  if (count < kMinPath || (count == kMinPath && hasBarrier)) {
    // A dropped path is a release all the same: the tutorial's overlay gives way to it.
    if (count > 0) RaiseGuideHideMask();
    CancelAllSelect();
    return;
  }
  StartRelease(ReleaseAndStep());
}

void TileManager::StartRelease(eng::Routine release) {
  std::erase_if(m_releases, [](const eng::RoutineHandle& h) { return !h.running(); });
  m_releases.push_back(startRoutine(std::move(release)));
}

void TileManager::StopReleases() {
  for (eng::RoutineHandle& h : m_releases) h.stop();
  m_releases.clear();
  // The booster's hold is given back by its timer callback. A cancelled timer does not run it, so
  // the hold has to end here or input would stay blocked.
  if (m_deleteOneStart.active()) {
    m_deleteOneStart.cancel();
    m_input.EndHold();
  }
}

eng::Routine TileManager::ReleaseAndStep() {
  co_await FingerRelease(true, false, 0);
  GameEvents().NotifyEvent(ManagerEventID::GC_StepIn);
}

// Counts the movable tiles by colour, drops from the path those whose colour has fewer than three,
// and succeeds when a colour reached three. With four of colour 2, two of colour 5 and a barrier,
// the two 5s leave the path, the barrier stays and the result is true.
bool TileManager::SelectTilesPreCheck() {
  std::array<int, 16> perColour{};  // colours are single digits; others never reach 3 here
  auto slot = [](const BaseTile* t) { return static_cast<std::size_t>(std::clamp(t->TileSubType(), 0, 15)); };
  for (const BaseTile* t : m_SelectTile)
    if (t->GetTileType() == TileType::MoveAble) ++perColour[slot(t)];
  std::erase_if(m_SelectTile, [&](const BaseTile* t) {
    return t->GetTileType() == TileType::MoveAble && perColour[slot(t)] < kMinColourGroup;
  });
  return std::any_of(perColour.begin(), perColour.end(), [](int n) { return n >= kMinColourGroup; });
}

// A barrier in the path takes one damage for each movable tile in it, other tiles take 1: five
// movable tiles and a barrier mean TryDelete(5) on the barrier. Tiles that survive are left out of
// reuseTile.
void TileManager::GatherReuseTile(TileRefSet& reuseTile) {
  int n = static_cast<int>(std::count_if(m_SelectTile.begin(), m_SelectTile.end(),
                                         [](const BaseTile* t) { return t->GetTileType() == TileType::MoveAble; }));
  // A lone barrier, as the booster can select it, would otherwise count no movable tiles and take
  // 0 damage.
  if (m_SelectTile.size() == 1) n = 1;
  for (BaseTile* tile : m_SelectTile) {
    const int damage = tile->GetTileType() == TileType::Barrier ? n : 1;
    if (tile->TryDelete(damage)) reuseTile.insert(tile);
  }
}

// dontCheck is for selections that cannot pass the colour test, such as the booster's single tile;
// tryCreateSpecial lets a long path earn a special once the drop is over. Damage is settled in the
// sets first, then the removal starts, and score, goals and falling follow at fixed times after
// it.
eng::Routine TileManager::FingerRelease(bool tryCreateSpecial, bool dontCheck, float waitTime) {
  InputGate::Hold hold(m_input);
  if (std::abs(waitTime) > std::numeric_limits<float>::min()) co_await eng::waitSeconds(waitTime);
  const BoardLinks& links = boardLinks();
  RaiseGuideHideMask();
  ClearTileLink();
  ClearSelectEffect();
  if (!dontCheck && !SelectTilesPreCheck()) {
    m_SelectTile.clear();
    co_return;
  }
  ReleaseSets sets;
  const bool canCreateSpecial = TakePath(sets);
  SpreadDamage(sets);
  // FireRocket sets this flag and applies its hits at launch; waiting out the flight keeps the
  // targets from vanishing before the rockets arrive. The flag is cleared below so that the next
  // release does not wait without cause.
  if (m_isContainRocket) co_await eng::waitSeconds(RocketFlights::kFlightSeconds);
  SpecialTileManager::instance().CheckNeedToCreatHoney(sets.taken);
  m_isContainRocket = false;
  if (!sets.fired.empty()) co_await eng::waitSeconds(kSkillWait);
  StartRemoval(sets);
  const float frame = eng::clock().deltaTime();
  co_await eng::waitSeconds(kScoreDelay);
  ScoreCount(sets.OrdinaryPositions(), false);
  // Counted from StartRemoval this ends at 0.3 + 0.25 s plus one frame, about 0.567 s at 60 frames
  // a second. Recycle timers are due at 0.5 s; falling any earlier would begin with removed tiles
  // still on the board.
  co_await eng::waitSeconds(kFallDelay - kScoreDelay + frame);
  GatherGoalItem(sets.removed);
  co_await TileDrop();
  if (tryCreateSpecial && canCreateSpecial) {
    CreateSkillTile(true, false, -1);
    co_await eng::waitSeconds(kNewSpecialWait);
  }
  MapCheck();
  const int level = links.Level();
  for (const GuideEnd& g : kGuideEnds)
    if (g.level == level) GuideEvents().NotifyEvent(g.eventId, g.value);
  hold.End();
}

// Only the path's own destroyed tiles earn a special.
bool TileManager::TakePath(ReleaseSets& sets) {
  GatherReuseTile(sets.taken);
  m_SelectTile.clear();
  // Judged before SpreadDamage adds barriers to the same set, which would otherwise count towards
  // the special. Five destroyed tiles are not enough, six are.
  return sets.taken.size() > kNewSpecialPath;
}

// Barriers join taken before the scan for skills, so a rocket among the destroyed barriers is set
// off as well as the specials in the path.
void TileManager::SpreadDamage(ReleaseSets& sets) {
  CheckCanDeleteBarrier(sets.taken, sets.barriers);
  for (BaseTile* t : sets.barriers) sets.taken.insert(t);
  for (BaseTile* t : sets.taken)
    if (t->HasSkill() || IsRocket(t)) sets.skills.insert(t);
  FindSkillTileAndUseIt(sets.taken, sets.skills, &sets.fired, false);
}

void TileManager::StartRemoval(ReleaseSets& sets) {
  for (BaseTile* t : sets.barriers) sets.taken.insert(t);
  sets.barriers.clear();
  for (BaseTile* t : sets.taken) {
    // A tile whose removal is already running is skipped, which keeps it out of removed and
    // positions and so out of this release's goals and score.
    if (!PlayRemoval(t)) continue;
    sets.removed.insert(t);
    sets.anyWoodBox = sets.anyWoodBox || IsWoodBox(t);
    if (t->GetTileType() == TileType::MoveAble) sets.positions[sets.ordinary++] = WorldPos(*t);
  }
  LowerAudio(sets.anyWoodBox ? TileAudioType::WoodBox : TileAudioType::Normal);
  PlayAudio();
}

// Logic runs on timers rather than on the tweens' completions, so a tween killed by
// someone else cannot leave a removed tile on the board. The timers leave alone a tile
// that was pooled meanwhile (a cleared board), so none is pooled twice.
bool TileManager::PlayRemoval(BaseTile* tile) {
  // The first call for a tile owns its timers; a second would report the removal twice. While the
  // flag is set, ValidCheck also refuses the tile for a new path.
  if (tile->Leaving()) return false;
  tile->SetLeaving(true);
  tile->PlayDestroyAnimation();
  if (eng::Object* o = tile->Object()) {
    eng::killTweens(o);
    // Grows to 1.5 in 0.2 s, then shrinks to nothing in 0.3 s. The object may be gone by the time
    // the first tween completes, hence the weak reference.
    eng::scaleTo(o, kRemovalScale, kRemovalGrowSeconds).ease(eng::Ease::Linear).onComplete([ref = o->weak()] {
      if (eng::Object* alive = ref.get()) eng::scaleTo(alive, 0.f, kRemovalShrinkSeconds);
    });
  }
  const std::uint32_t generation = tile->Generation();
  eng::after(kRemovalGrowSeconds + kClearEffectAfterGrow, [this, tile, generation] {
    if (tile->Generation() == generation) ReportRemoval(tile);
  }, object());
  // Recycling at 0.5 s must come after ReportRemoval at 0.3 s, which still reads the tile's type,
  // colour and position.
  eng::after(kRemovalGrowSeconds + kRemovalShrinkSeconds, [this, tile, generation] {
    if (tile->Generation() == generation) RecycleTile(tile);
  }, object());
  return true;
}

void TileManager::ReportRemoval(BaseTile* tile) {
  const eng::Vec2 at = WorldPos(*tile);
  EffectManager::instance().ShowEffect(Constant::NORMAL_CLEAR_EFFECT, Constant::DEFAULT_EFFECT_TIME, at, m_parent.get());
  Dat_TileTweenParam flight;
  flight.tweenType = TweenType::GAME2GOAL;
  flight.category = static_cast<int>(tile->GetTileType());
  flight.tileType = tile->TileSubType();
  // Coloured barriers are packed as ten times the subtype plus the colour, the numbering
  // GetTileSprite takes: subtype 3 with colour 2 gives 32, subtype 4 with colour 5 gives 45. A
  // colour of -1 leaves the plain subtype.
  if (tile->GetTileType() == TileType::Barrier && tile->ColorType() != -1)
    flight.tileType = tile->ColorType() + 10 * tile->TileSubType();
  flight.startPos = at;
  flight.delay = Constant::GAME_TILE_FLY_DURATION;
  flight.duration = Constant::GAME_TILE_FLY_DURATION;
  UiEvents().NotifyEvent(UIEventID::PlayUITween, flight);
}

// ---- single-tile booster ----

void TileManager::DeleteOneTile(BaseTile* tile) {
  if (!tile || tile == WallPlaceholder() || tile == EmptyPlaceholder()) return;
  if (tile->GetTileType() == TileType::Barrier && tile->TileSubType() == static_cast<int>(BarrierType::Duck)) return;
  if (boardLinks().ArmedSkill() != ItemSkill::DeleteOneTile) return;
  PlayBoardSound(kSoundDeleteOne);
  boardLinks().AddStat(LevelStat::UseProp1);
  m_SelectTile.push_back(tile);
  EffectManager::instance().ShowEffect(Constant::DELETE_ONE_TILE_EFFECT, Constant::DELETE_ONE_TILE_EFFECT_TIME,
                                       WorldPos(*tile), m_parent.get());
  const CellPos cell = tile->GetCellPos();
  SpecialTileManager::instance().CheckHasHoney(cell.x, cell.y);
  m_input.TakeHold();  // the release is as good as running from the tap on
  // The colour check is skipped because one tile never makes a group, and without ReleaseAndStep
  // no GC_StepIn follows. The release starts before this hold ends, so that it can take its own
  // without input opening in between.
  m_deleteOneStart = eng::after(kDeleteOneDelay, [this] {
    StartRelease(FingerRelease(false, true, 0));
    m_input.EndHold();
  }, object());
}

// ---- leftover specials ----

eng::Routine TileManager::ClearAllSkillTile() {
  // One special is released at a time and the scan restarts from the first cell, because each
  // release drops tiles and can set off other specials. It ends when a full scan finds none.
  while (true) {
    m_SelectTile.clear();
    BaseTile* found = nullptr;
    for (int x = 0; x < Constant::MAX_COLUMN && !found; ++x)
      for (int y = 0; y < Constant::MAX_ROW && !found; ++y)
        if (IsOrdinary(m_tileMap[x][y]) && m_tileMap[x][y]->HasSkill()) found = m_tileMap[x][y];
    if (!found) co_return;
    m_SelectTile.push_back(found);
    co_await FingerRelease(false, true, 0);
    co_await eng::endOfFrame();
  }
}

eng::Routine TileManager::ClearAllSkillTileOver() {
  // Fires the remaining specials together in one release and does not scan again for any that
  // appear afterwards. With none on the board the release still runs its drop and map check.
  m_SelectTile.clear();
  for (int x = 0; x < Constant::MAX_COLUMN; ++x)
    for (int y = 0; y < Constant::MAX_ROW; ++y)
      if (IsOrdinary(m_tileMap[x][y]) && m_tileMap[x][y]->HasSkill()) m_SelectTile.push_back(m_tileMap[x][y]);
  co_await FingerRelease(false, true, 0);
}

void TileManager::RegisterClearingHandlers(bool add) {
  ManagerEvent& bus = GameEvents();
  auto reg = [&](auto id, auto method) {
    if (add) bus.AddEvent(id, this, method);
    else bus.RemoveEvent(id, this, method);
  };
  reg(ManagerEventID::TM_EnableTileButton, &TileManager::EnableTileButton);
  reg(ManagerEventID::TM_RefreshAllTile, &TileManager::RefreshAllTile);
  reg(ManagerEventID::TM_RefreshOneTile, &TileManager::RefreshOneTile);
  reg(ManagerEventID::TM_ClearSameColorTile, &TileManager::ClearSameColor);
  reg(ManagerEventID::TM_DeleteOneTile, &TileManager::DeleteOneTile);
}

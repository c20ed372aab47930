// Special tiles: giving a skill, the three blast shapes, firing in waves, the colour
// clear booster and the conversion of remaining moves after a win.
#include <algorithm>
#include <bitset>

#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "eng/core/routine.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/board/board_links.hpp"
#include "game/board/movable_tile.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/presentation/effect_manager.hpp"

namespace {
// Neither sound number belongs to one caller alone: kSoundCreateSkill is played by CreateSkillTile
// and again for each tile converted after a win.
constexpr int kSoundCreateSkill = 5;
constexpr int kSoundClearColour = 7;
constexpr float kSkillFlightSeconds = 1.0f;
constexpr float kColourFlightDelay = 0.1f;
constexpr float kColourFlightSeconds = 0.3f;
// Counted from the start of ColourClearSequence, so the second wait there is only what remains
// after kColourFlightDelay.
constexpr float kColourReleaseDelay = 0.3f;
// Shorter than one flight, so flights overlap: the second tile's flight starts at 0.15 s, while
// the first lands at 0.25 s.
constexpr float kConvertStepSeconds = 0.15f;
constexpr float kConvertFlightSeconds = 0.25f;

// The upper bound is exclusive, as the index draws in this file rely on, so the result is 1, 2 or
// 3.
SkillType RandomSkill() { return static_cast<SkillType>(eng::random().range(1, 4)); }

// Both tests are needed, since sub type numbers mean something else on ordinary tiles. Callers
// static_cast to BarrierTile on the strength of a true answer.
bool IsRocket(const BaseTile* t) {
  return t->GetTileType() == TileType::Barrier && t->TileSubType() == static_cast<int>(BarrierType::Rocket);
}
}  // namespace

// ---- giving a skill ----

void TileManager::CreateSkillTile(bool showEffect, bool isFixedColor, int color) {
  const int cols = Cols(), rows = Rows();
  if (cols <= 0 || rows <= 0) return;
  const SpecialTileManager& overlays = SpecialTileManager::instance();
  // One bit per cell at x * MAX_ROW + y. Cells are drawn with repetition, and counting bits rather
  // than draws ends the search only once each cell has been looked at, for example 63 distinct
  // cells on a 7 x 9 board.
  std::bitset<Constant::MAX_COLUMN * Constant::MAX_ROW> tried;
  MovAbleTile* target = nullptr;
  while (!target && static_cast<int>(tried.count()) < cols * rows) {
    const int x = eng::random().range(0, cols);
    const int y = eng::random().range(0, rows);
    tried.set(static_cast<std::size_t>(x * Constant::MAX_ROW + y));
    auto* tile = dynamic_cast<MovAbleTile*>(m_tileMap[x][y]);
    // Wanted is a movable tile that holds no skill yet and is not under honey. If the whole board
    // has none, the method returns without sound or effect.
    if (tile && tile->Skill() == SkillType::None && !overlays.IsHoney({x, y})) target = tile;
  }
  if (!target) return;
  if (!showEffect) return target->UpdateSkill(RandomSkill());
  PlayBoardSound(kSoundCreateSkill);
  EffectManager& effects = EffectManager::instance();
  const eng::Vec2 at = WorldPos(*target);
  // In this branch color carries a SkillType number, not a tile colour. The skill is set at once,
  // with no flight, no landing count and no UserCreateSkill call.
  if (isFixedColor) {
    effects.ShowEffect("E_Boost_Star_p", Constant::DEFAULT_EFFECT_TIME, at, m_parent.get());
    return target->UpdateSkill(static_cast<SkillType>(color));
  }
  const SkillType skill = RandomSkill();
  // Reported as the flight starts, so it is sent even if the tile leaves the board before the
  // skill lands.
  boardLinks().UserCreateSkill(static_cast<int>(skill));
  // The skill lands on a timer of the board's own rather than on the flight's end, so a
  // flight cut short cannot lose it, and settle can wait for it.
  const std::uint32_t generation = target->Generation();
  effects.ShowEffect(Constant::BUFF_EFFECT_NAME, kSkillFlightSeconds, {0, 0}, at, m_parent.get(), eng::Ease::InBack,
                     nullptr);
  ++m_skillsLanding;
  // The decrement comes before the generation check, so the count returns to its old value even
  // when the tile is gone. Comparing generations is needed because the pointer alone cannot tell
  // that the tile object has since been given another life.
  eng::after(kSkillFlightSeconds, [this, target, skill, generation] {
    --m_skillsLanding;
    if (target->Generation() != generation) return;  // left the board in flight
    EffectManager::instance().ShowEffect(Constant::CREATE_BUFF_EFFECT, Constant::DEFAULT_EFFECT_TIME,
                                         WorldPos(*target), m_parent.get());
    target->UpdateSkill(skill);
  }, object());
}

// ---- blasts ----

namespace {
// Eight is the full ring around a cell. A row or column blast covers the line's length minus one,
// so it fits as long as a line has at most nine cells; add does no bounds check.
struct CoveredCells {
  std::array<CellPos, 8> cells{};
  int count = 0;
  void add(int x, int y) { cells[static_cast<std::size_t>(count++)] = {x, y}; }
};

// The cells one blast covers, in hit order; the centre is never among them.
CoveredCells Cover(SkillType skill, CellPos c, int cols, int rows) {
  // Lines run outward from the centre, one arm after the other: from x = 3 on 7 columns the order
  // is 2, 1, 0, 4, 5, 6. The area goes column by column, so a centre at (0, 0) gives (0, 1), (1,
  // 0), (1, 1).
  CoveredCells out;
  if (skill == SkillType::Horizontal) {
    for (int i = c.x - 1; i >= 0; --i) out.add(i, c.y);
    for (int i = c.x + 1; i < cols; ++i) out.add(i, c.y);
  } else if (skill == SkillType::Vertical) {
    for (int j = c.y - 1; j >= 0; --j) out.add(c.x, j);
    for (int j = c.y + 1; j < rows; ++j) out.add(c.x, j);
  } else if (skill == SkillType::NearbyClear) {
    for (int i = c.x - 1; i <= c.x + 1; ++i)
      for (int j = c.y - 1; j <= c.y + 1; ++j)
        if ((i != c.x || j != c.y) && i >= 0 && i < cols && j >= 0 && j < rows) out.add(i, j);
  }
  return out;
}
}  // namespace

void TileManager::HorizontalSkill(int x, int y, BlastHits& tiles) { CollectHits(SkillType::Horizontal, {x, y}, tiles); }
void TileManager::VerticalSkill(int x, int y, BlastHits& tiles) { CollectHits(SkillType::Vertical, {x, y}, tiles); }
void TileManager::NearbyClearSkill(int x, int y, BlastHits& tiles) { CollectHits(SkillType::NearbyClear, {x, y}, tiles); }

// Only ordinary tiles and barriers other than ducks are hit; walls and holes are passed
// over and the line runs on beyond them.
void TileManager::CollectHits(SkillType skill, CellPos c, BlastHits& tiles) const {
  const CoveredCells covered = Cover(skill, c, Cols(), Rows());
  for (int i = 0; i < covered.count; ++i) {
    BaseTile* t = m_tileMap[covered.cells[i].x][covered.cells[i].y];
    // Walls and holes are shared placeholder objects, recognised by address, and must be dropped
    // before the type tests.
    if (!t || t == WallPlaceholder() || t == EmptyPlaceholder()) continue;
    const bool duck = t->GetTileType() == TileType::Barrier && t->TileSubType() == static_cast<int>(BarrierType::Duck);
    if (t->GetTileType() == TileType::MoveAble || (t->GetTileType() == TileType::Barrier && !duck)) tiles.push_back(t);
  }
}

// Fires the tile's skill and returns what it reached, in hit order. Nothing is removed here and
// the tile keeps its skill, so the caller must see to it that a special does not fire twice.
BlastHits TileManager::UseTileSkill(MovAbleTile& tile, bool skipEffect) {
  const CellPos c = tile.GetCellPos();
  const SkillType skill = tile.Skill();
  BlastHits hits;
  const std::string* effect = nullptr;
  switch (skill) {
    case SkillType::Horizontal:
      HorizontalSkill(c.x, c.y, hits);
      m_tileAudioType = TileAudioType::Horizontal;  // outright, whatever it held
      effect = &Constant::HORIZONTAL_CLEAR_EFFECT;
      break;
    case SkillType::Vertical:
      VerticalSkill(c.x, c.y, hits);
      LowerAudio(TileAudioType::Vertical);
      effect = &Constant::VERTICAL_CLEAR_EFFECT;
      break;
    case SkillType::NearbyClear:
      NearbyClearSkill(c.x, c.y, hits);
      LowerAudio(TileAudioType::Explosion);
      effect = &Constant::NEARBY_CLEAR_EFFECT;
      break;
    // Leaves before the overlay and effect steps, which is why effect is set whenever it is
    // dereferenced below.
    case SkillType::None: return hits;
  }
  SpecialTileManager& overlays = SpecialTileManager::instance();
  // The honey check goes over the covered cells again instead of the hits, because hits leave out
  // ducks, walls and holes, whose cells are to be checked as well.
  const CoveredCells covered = Cover(skill, c, Cols(), Rows());
  for (int i = 0; i < covered.count; ++i) overlays.CheckHasHoney(covered.cells[i].x, covered.cells[i].y);
  // Cover leaves the centre out, so the area blast adds its own cell here; row and column blasts
  // do not check theirs.
  if (skill == SkillType::NearbyClear) overlays.CheckHasHoney(c.x, c.y);
  if (!skipEffect)
    EffectManager::instance().ShowEffect(*effect, Constant::DEFAULT_EFFECT_TIME, WorldPos(tile), m_parent.get());
  return hits;
}

// ---- waves ----

// Wave after wave (the recursion of the rule, unrolled): the specials given, then every
// special their blasts reached, until a wave reaches none. Later waves always show effects.
void TileManager::FindSkillTileAndUseIt(TileRefSet& checkList, TileRefSet& skillTiles, TileRefSet* usedTile,
                                        bool skipEffect) {
  // With usedTile the caller keeps the record of fired specials across calls; without it the
  // record lasts for this call only.
  TileRefSet fresh;
  TileRefSet& used = usedTile ? *usedTile : fresh;
  while (!skillTiles.empty()) {
    // Hits are gathered apart because skillTiles is being walked and must not change until the
    // wave is over.
    TileRefSet found;
    for (BaseTile* s : skillTiles) {
      auto* special = dynamic_cast<MovAbleTile*>(s);
      if (special && special->HasSkill() && !used.contains(s)) {
        used.insert(s);
        const BlastHits hits = UseTileSkill(*special, skipEffect);
        // The rocket gets the list as it stood plus all hits of this blast, since those hits join
        // checkList only after the wave.
        TileRefSet snapshot = checkList;
        for (BaseTile* h : hits) snapshot.insert(h);
        for (BaseTile* h : hits) {
          // An ordinary tile counts as found on any hit. A barrier counts only when TryDelete
          // returns true; otherwise it stays out of checkList.
          if (h->GetTileType() == TileType::MoveAble) {
            found.insert(h);
          } else if (h->TryDelete(1)) {  // a barrier takes 1 from every blast that covers it
            found.insert(h);
            if (IsRocket(h)) FireRocket(*static_cast<BarrierTile*>(h), snapshot, checkList);
          }
        }
      } else if (IsRocket(s)) {
        FireRocket(*static_cast<BarrierTile*>(s), checkList, checkList);
      }
    }
    skillTiles.clear();
    for (BaseTile* t : found) {
      // Only tiles new to checkList can be queued, so no tile is queued twice and the waves must
      // end. If a row blast reaches a column special and a plain tile, both join checkList but
      // only the special makes up the next wave.
      if (checkList.contains(t)) continue;
      checkList.insert(t);
      if (t->HasSkill() && !used.contains(t)) skillTiles.insert(t);
    }
    skipEffect = false;
  }
}

// ---- colour clear ----

void TileManager::ClearSameColor(BaseTile* search) {
  auto* searched = dynamic_cast<MovAbleTile*>(search);
  if (!searched) return;
  const CellPos cell = searched->GetCellPos();
  // A honeyed tile ends the booster here, before the use is counted or anything is selected.
  if (SpecialTileManager::instance().IsHoney(cell)) return;
  std::array<eng::Vec2, TileRefSet::kCapacity> targets;
  std::size_t count = 0;
  for (int x = 0; x < Cols(); ++x)
    for (int y = 0; y < Rows(); ++y) {
      BaseTile* t = m_tileMap[x][y];
      if (!IsOrdinary(t) || t->TileSubType() != searched->TileSubType()) continue;
      m_SelectTile.push_back(t);
      // The tapped tile is selected like the others but gets no flight, because the flights start
      // from it.
      if (t != searched) targets[count++] = WorldPos(*t);
    }
  PlayBoardSound(kSoundClearColour);
  boardLinks().AddStat(LevelStat::UseProp2);
  // Positions are passed by value: the routine outlives this call, so a reference to the local
  // array would dangle after its first wait.
  StartRelease(ColourClearSequence(WorldPos(*searched), targets, count));
}

eng::Routine TileManager::ColourClearSequence(eng::Vec2 from, std::array<eng::Vec2, TileRefSet::kCapacity> targets,
                                              std::size_t count) {
  InputGate::Hold hold(m_input);  // counts as the release it leads to, from the tap on
  co_await eng::waitSeconds(kColourFlightDelay);
  // Fisher-Yates over the first count entries only; the rest of the array is unused. Each draw is
  // from 0 to i - 1, so an entry may also stay in place.
  for (std::size_t i = count; i > 1; --i)  // a random order
    std::swap(targets[i - 1], targets[static_cast<std::size_t>(eng::random().range(0, static_cast<int>(i)))]);
  for (std::size_t i = 0; i < count; ++i)
    EffectManager::instance().ShowEffect(Constant::DELETE_SAME_COLOR_EFFECT, kColourFlightSeconds, from, targets[i],
                                         m_parent.get(), eng::Ease::Linear, nullptr);
  // Waits the remaining 0.2 s. The release thus starts 0.3 s into the sequence, while the flights,
  // begun at 0.1 s and 0.3 s long, are still 0.1 s from their end.
  co_await eng::waitSeconds(kColourReleaseDelay - kColourFlightDelay);
  co_await FingerRelease(false, true, 0);
}

// ---- remaining moves ----

void TileManager::SkipRemainingStep() {
  // A request counts only while the conversion's flag is set. The conversion looks at it on each
  // turn, so a skip may arrive midway.
  if (m_isDoingSkip) m_skipRemainingStep = true;
}

eng::Routine TileManager::RemainingStepCreateSkillTile() {
  m_isDoingSkip = true;
  const BoardLinks& links = boardLinks();
  const int steps = links.RemainingSteps();
  if (steps <= 0) co_return;
  std::vector<MovAbleTile*> movAbleList = GetAllMovableTile();
  // One tile per move left, but no more than there are tiles: 10 moves and 7 tiles convert 7. The
  // number is fixed before the loop, so events sent from it cannot change it.
  int createCount = std::min(steps, static_cast<int>(movAbleList.size()));
  if (createCount <= 0) co_return;
  std::vector<MovAbleTile*> skillTiles;
  UIEvent& ui = UiEvents();
  ui.NotifyEvent(UIEventID::ShowStepTip);
  while (createCount > 0) {
    --createCount;
    GameEvents().NotifyEvent(ManagerEventID::GC_StepIn);
    const int i = eng::random().range(0, static_cast<int>(movAbleList.size()));
    MovAbleTile* tile = movAbleList[static_cast<std::size_t>(i)];
    PlayBoardSound(kSoundCreateSkill);
    // Skipping drops only the flight; the tile is still converted and its step still announced.
    if (!m_skipRemainingStep) {
      Dat_TweenBaseParam flight;
      flight.tweenType = TweenType::REMAININGSTEPCREATE;
      flight.startPos = links.StepCounterPos();
      flight.endPos = WorldPos(*tile);
      flight.duration = kConvertFlightSeconds;
      flight.callBack = [this, at = flight.endPos](int) {
        EffectManager::instance().ShowEffect(Constant::CREATE_BUFF_EFFECT, kConvertFlightSeconds, at, m_parent.get());
      };
      ui.NotifyEvent(UIEventID::PlayUITween, flight);
    }
    // The skill is set at once and does not wait for the flight, whose callback only shows an
    // effect at a stored position.
    tile->UpdateSkill(RandomSkill());
    skillTiles.push_back(tile);
    // Erasing the drawn tile keeps it from being drawn again, and the next draw uses the shrunken
    // size.
    movAbleList.erase(movAbleList.begin() + i);
    // Ten tiles take 1.5 s at normal pace, but ten frames when skipped.
    if (m_skipRemainingStep) co_await eng::nextFrame();
    else co_await eng::waitSeconds(kConvertStepSeconds);
  }
  // On a skip the blasts are scored at once here. Otherwise the new specials simply stay on the
  // board when the routine ends.
  if (m_skipRemainingStep) {
    std::vector<eng::Vec2> positions;
    for (MovAbleTile* tile : skillTiles) {
      positions.push_back(WorldPos(*tile));
      // Converted tiles are listed by the line above, so they are filtered out of the hits.
      // Another tile reached by two blasts is listed twice.
      for (BaseTile* hit : UseTileSkill(*tile, true))
        if (std::find(skillTiles.begin(), skillTiles.end(), hit) == skillTiles.end()) positions.push_back(WorldPos(*hit));
    }
    ScoreCount(positions, true);
    // Recycling waits until all blasts are done, because each one still needs its tile's cell and
    // position, and a later blast may hit an earlier special.
    for (MovAbleTile* tile : skillTiles) RecycleTile(tile);
    skillTiles.clear();
  }
  m_skipRemainingStep = false;
  m_isDoingSkip = false;
  ui.NotifyEvent(UIEventID::HideStepTip);
}

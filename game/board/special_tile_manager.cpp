/*
 * Keeps a grid of raw pointers to overlays that m_owned keeps alive, with one shared empty tile in
 * the cells that have none. Init must run before a build, since it makes that empty tile.
 * BuildSpecialMap fills the grid; afterwards a recycled tile pops the bubble in its cell, and each
 * release runs the honey rule. That rule passes back and forth: HoneyMove asks TileManager, whose
 * two honey methods stand at the end, which honey breaks and where one may spread. Overlays that
 * leave are replaced in the grid but stay owned until the next build, so pointers to them hold
 * until then.
 */
#include "game/board/special_tile_manager.hpp"

#include <algorithm>

#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "eng/core/template.hpp"
#include "eng/core/timer.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/image.hpp"
#include "game/core/pack_template.hpp"
#include "game/board/board_links.hpp"
#include "game/board/map_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/board/tile_pictures.hpp"
#include "game/presentation/tween_params.hpp"

std::unique_ptr<EmptySpTile> SpecialTileManager::m_emptySpTile;

namespace {
bool InGrid(CellPos c) { return c.x >= 0 && c.x < Constant::MAX_COLUMN && c.y >= 0 && c.y < Constant::MAX_ROW; }
// Above, right, below, left: the order honey looks at its neighbours.
constexpr std::array<CellPos, 4> kHoneySides{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
}  // namespace

SpecialTileManager::SpecialTileManager() = default;
SpecialTileManager::~SpecialTileManager() = default;

void SpecialTileManager::Init() {
  if (!m_emptySpTile) m_emptySpTile = std::make_unique<EmptySpTile>();
  for (auto& column : baseSpecials) column.fill(m_emptySpTile.get());
  m_honeyScratch.reserve(Constant::MAX_COLUMN * Constant::MAX_ROW);
  m_reports.reserve(Constant::MAX_COLUMN * Constant::MAX_ROW);
  m_spreading = 0;
  m_reportsDue = 0;
  RegisterHandlers(true);
  BoardLinks& links = boardLinks();
  links.isHoney = [](CellPos c) { return SpecialTileManager::instance().IsHoney(c); };
  links.pokeBubble = [](CellPos c) { SpecialTileManager::instance().PokeBubble(c); };
  links.burstBubble = [](CellPos c) { SpecialTileManager::instance().CheckContainGatherSP(c); };
}

void SpecialTileManager::OnRemove() { RegisterHandlers(false); }

// One list serves both adding and removing, so a listener entered here is also taken off in
// OnRemove.
void SpecialTileManager::RegisterHandlers(bool add) {
  ManagerEvent& bus = GameEvents();
  auto reg = [&](auto id, auto method) {
    if (add) bus.AddEvent(id, this, method);
    else bus.RemoveEvent(id, this, method);
  };
  reg(ManagerEventID::GC_SetSpecialParentPos, &SpecialTileManager::SetPos);
  reg(ManagerEventID::MM_BuildSpMap, &SpecialTileManager::BuildSpecialMap);
  reg(ManagerEventID::MM_ClearSpMap, &SpecialTileManager::ClearSpMap);
}

// ---- parent ----

eng::Object* SpecialTileManager::ParentNode() const {
  if (eng::Object* screen = boardLinks().SpecialParent()) return screen;
  return m_defaultParent.get();
}

void SpecialTileManager::SetDefaultParent(eng::Object* parent) {
  m_defaultParent = parent ? parent->weak() : eng::Weak<eng::Object>();
}

void SpecialTileManager::SetPos(std::array<float, 3> pos) {
  eng::Object* parent = ParentNode();
  // Remembered because GetNewTile puts its copies under m_parent, not under ParentNode. The third
  // coordinate is ignored.
  m_parent = parent ? parent->weak() : eng::Weak<eng::Object>();
  if (parent) parent->setLocalPosition({pos[0], pos[1]});
}

// Makes the pattern for all overlays once and again only if it was destroyed. It stays inactive,
// so GetNewTile has to activate each copy.
eng::Object* SpecialTileManager::Template() {
  if (eng::Object* t = m_template.get()) return t;
  eng::Object* t = LoadPackTemplate(Constant::BUNDLE_GAMEPAD, "Item_SpecialTile", object());
  if (!t) t = eng::Object::create("Item_SpecialTile", object());  // a bare overlay still plays
  t->setActive(false);
  m_template = t->weak();
  return t;
}

// ---- grid ----

void SpecialTileManager::BuildSpecialMap(SpTileRows config) {
  eng::Object* parent = ParentNode();
  m_parent = parent ? parent->weak() : eng::Weak<eng::Object>();
  ClearSpMap();  // a build without a clear first must not leave the old objects showing
  // Must follow ClearSpMap, which reaches the objects through grid pointers into this list. The
  // loop below then overwrites every cell, so no pointer to a freed overlay remains.
  m_owned.clear();
  m_spreading = 0;
  for (int i = Constant::MAX_ROW - 1; i >= 0; --i) {
    for (int x = 0; x < Constant::MAX_COLUMN; ++x) {
      // File rows run from the top and grid rows from the bottom: with 9 rows, file row 0 becomes
      // y = 8 and file row 8 becomes y = 0. Missing rows and short rows read as 0, which means no
      // overlay.
      const CellPos cell{x, Constant::MAX_ROW - 1 - i};
      const bool inFile = i < static_cast<int>(config.size()) && x < static_cast<int>(config[i].size());
      const int v = inFile ? config[i][x] : 0;
      BaseSpecialTile* tile = nullptr;
      if (v == 1 || v == 2) tile = GetNewTile(static_cast<SpecialTileType>(v), cell);
      baseSpecials[x][cell.y] = tile ? tile : m_emptySpTile.get();
    }
  }
}

void SpecialTileManager::ClearSpMap() {
  for (eng::Subscription& s : m_reports) s.cancel();
  m_reports.clear();
  // A cancelled report never reaches its own decrement, so the count is reset by hand; otherwise
  // Busy would stay true.
  m_reportsDue = 0;
  for (auto& column : baseSpecials)
    for (BaseSpecialTile* tile : column)
      if (tile) eng::Object::destroy(tile->obj.get());
}

BaseSpecialTile* SpecialTileManager::GetNewTile(SpecialTileType type, CellPos pos) {
  if (type != SpecialTileType::BUBBLE && type != SpecialTileType::HONEY) return nullptr;
  eng::Object* o = eng::clone(*Template(), m_parent.get());
  o->setActive(true);
  o->setName("Sp_" + CellName(pos));
  o->setLocalPosition(MapManager::instance().GetTransformPosition(pos));
  std::unique_ptr<BaseSpecialTile> tile;
  if (type == SpecialTileType::BUBBLE) tile = std::make_unique<BunnleSpecialTile>(type, pos, o);
  else tile = std::make_unique<HoneySpecialTile>(type, pos, o);
  if (eng::Image* img = tile->img.get()) {
    const TilePicture picture = GetTileSprite(TileType::SpecialTile, static_cast<int>(type), -1);
    if (!picture.name.empty()) img->setSprite(picture.pack, picture.name);
  }
  // The list holds the overlays by pointer, so its growth moves only the pointers and the
  // addresses kept in the grid stay valid.
  m_owned.push_back(std::move(tile));
  return m_owned.back().get();
}

BaseSpecialTile* SpecialTileManager::At(CellPos cell) const {
  return InGrid(cell) ? baseSpecials[cell.x][cell.y] : nullptr;
}

int SpecialTileManager::QuerySingleTile(CellPos cell) const {
  const BaseSpecialTile* tile = At(cell);
  return tile ? static_cast<int>(tile->type) : 0;
}

// Changes only the grid entry. The overlay itself stays in m_owned, so callers may still use their
// pointer to it.
void SpecialTileManager::MakeSpTileEmpty(CellPos cell) {
  if (InGrid(cell)) baseSpecials[cell.x][cell.y] = m_emptySpTile.get();
}

void SpecialTileManager::SpMapAdd(BaseSpecialTile* tile, CellPos cell) {
  if (InGrid(cell) && tile) baseSpecials[cell.x][cell.y] = tile;
}

// A path may start on a bare cell or on a bubble, but not under honey. A name without an
// underscore, unlike "3_4", is no cell and is refused before conversion.
bool SpecialTileManager::PointerDownCheck(const std::string& name) const {
  if (name.find('_') == std::string::npos) return false;
  const int kind = QuerySingleTile(ConvertCellName(name));
  return kind == static_cast<int>(SpecialTileType::NONE) || kind == static_cast<int>(SpecialTileType::BUBBLE);
}

// ---- bubbles ----

void SpecialTileManager::PokeBubble(CellPos cell) {
  if (!IsBubble(cell)) return;
  if (eng::Animator* a = At(cell)->anim.get()) a->setTrigger("pop");
}

// The release has already played its sound when tiles are recycled, so the pop is heard
// at the next play.
void SpecialTileManager::CheckContainGatherSP(CellPos cell) {
  if (!IsBubble(cell)) return;
  // The state changes before the cell is emptied, because afterwards At would return the shared
  // empty tile.
  At(cell)->ChangeState(SpecialTileState::DELETE);
  MakeSpTileEmpty(cell);
  TileManager& tiles = TileManager::instance();
  tiles.LowerAudio(TileAudioType::Pop);
  Dat_TileTweenParam flight;
  flight.tweenType = TweenType::GAME2GOAL;
  flight.category = static_cast<int>(TileType::SpecialTile);
  flight.tileType = static_cast<int>(SpecialTileType::BUBBLE);
  flight.startPos = tiles.CellWorldPosition(cell);
  flight.delay = Constant::GAME_TILE_FLY_DURATION;
  flight.duration = Constant::GAME_TILE_FLY_DURATION;
  UiEvents().NotifyEvent(UIEventID::PlayUITween, flight);
  // Counts the report from the pop until it is delivered, which keeps Busy true for that time.
  // Finished subscriptions are removed first, so the list holds only reports still due.
  ++m_reportsDue;
  std::erase_if(m_reports, [](const eng::Subscription& s) { return !s.active(); });
  m_reports.push_back(eng::after(kBubbleReportDelay, [this] {
    --m_reportsDue;
    GameEvents().NotifyEvent(ManagerEventID::GC_GatherGoalItem, std::string("4_1"), 1);
  }, object()));
}

// ---- honey ----

void SpecialTileManager::CheckHasHoney(int x, int y) {
  // IsHoney also rejects cells outside the grid, so the direct indexing below stays in range.
  if (!IsHoney({x, y})) return;
  baseSpecials[x][y]->ChangeState(SpecialTileState::DELETE);
  MakeSpTileEmpty({x, y});
}

void SpecialTileManager::CheckNeedToCreatHoney(const TileRefSet& tiles) {
  if (boardLinks().LevelOver()) return;
  m_honeyScratch.clear();
  for (int x = 0; x < Constant::MAX_COLUMN; ++x)
    for (int y = 0; y < Constant::MAX_ROW; ++y)
      if (IsHoney({x, y})) m_honeyScratch.push_back(static_cast<HoneySpecialTile*>(baseSpecials[x][y]));
  if (m_honeyScratch.empty()) return;
  HoneyMove(m_honeyScratch, tiles);
}

// Tries honeys in random order until one can spread. A pick with no free neighbour is erased and
// another drawn, so with three honeys at most three picks are made and the loop ends. The breaking
// test runs on every pass, but once the first pass has broken none, later ones ask about fewer
// honeys and the same tiles. The list is used up on the way.
void SpecialTileManager::HoneyMove(std::vector<HoneySpecialTile*>& honeyTiles, const TileRefSet& tiles) {
  TileManager& board = TileManager::instance();
  while (true) {
    if (!board.CheckHoneySp(honeyTiles, tiles)) return;  // honey broke: none spreads
    if (honeyTiles.empty()) return;
    // The pick is used as an index, so the upper end has to be exclusive.
    const int pick = eng::random().range(0, static_cast<int>(honeyTiles.size()));
    HoneySpecialTile* honey = honeyTiles[static_cast<std::size_t>(pick)];
    if (board.HoneyAroundCheck(*honey)) {
      honey->ChangeState(SpecialTileState::CLONE);
      honeyTiles.clear();
      return;
    }
    honeyTiles.erase(honeyTiles.begin() + pick);
  }
}

void SpecialTileManager::NoteSpreadStarted(float seconds) {
  ++m_spreading;
  // BuildSpecialMap may reset the count while this timer is still running; the floor keeps a late
  // one from making it negative.
  eng::after(seconds, [this] { m_spreading = std::max(0, m_spreading - 1); }, object());
}

// ---- the tile manager's side of the honey rule ----

bool TileManager::CheckHoneySp(const std::vector<HoneySpecialTile*>& sptiles, const TileRefSet& tiles) {
  // Goes through the whole list instead of stopping at the first match, so one release can break
  // several honeys. Returns true when none broke, which is the condition for spreading.
  SpecialTileManager& overlays = SpecialTileManager::instance();
  bool noneBroken = true;
  for (HoneySpecialTile* honey : sptiles) {
    const CellPos c = honey->cellpos;
    // Only the four sides count, not diagonals: honey at (3, 4) looks at (3, 5), (4, 4), (3, 3)
    // and (2, 4). A side without a tile cannot touch it.
    const bool touched = std::any_of(kHoneySides.begin(), kHoneySides.end(), [&](CellPos d) {
      const BaseTile* next = QueryTile(c.x + d.x, c.y + d.y);
      return next && tiles.contains(next);
    });
    // The grid must still hold this very honey; a listed one whose cell has been emptied or
    // refilled is left alone.
    if (!touched || overlays.At(c) != honey) continue;
    honey->ChangeState(SpecialTileState::DELETE);
    overlays.MakeSpTileEmpty(c);
    noneBroken = false;
  }
  return noneBroken;
}

// Stores the first suitable side in clonePos and returns true, so the caller can switch the honey
// to CLONE straight after. On failure clonePos keeps its old value.
bool TileManager::HoneyAroundCheck(HoneySpecialTile& honey) {
  const SpecialTileManager& overlays = SpecialTileManager::instance();
  for (const CellPos d : kHoneySides) {
    const CellPos n{honey.cellpos.x + d.x, honey.cellpos.y + d.y};
    const BaseTile* tile = QueryTile(n.x, n.y);
    // Holes are ruled out by comparing with the shared placeholder itself, so they are refused
    // whatever type it carries.
    if (!tile || tile->GetTileType() != TileType::MoveAble || tile == EmptyPlaceholder()) continue;
    // A neighbour that already has a bubble or honey is passed over, which keeps it to one overlay
    // per cell.
    if (overlays.QuerySingleTile(n) != static_cast<int>(SpecialTileType::NONE)) continue;
    honey.clonePos = n;
    return true;
  }
  return false;
}

// TileManager set-up: listeners, the parent and template, the board build from the
// level's cell codes, the weighted colour draw and the tile pool.
#include "game/board/tile_manager.hpp"

#include <algorithm>

#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "eng/core/random.hpp"
#include "eng/core/template.hpp"
#include "eng/ui/image.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/core/pack_template.hpp"
#include "game/board/board_links.hpp"
#include "game/board/map_manager.hpp"
#include "game/board/movable_tile.hpp"
#include "game/board/placeholder_tiles.hpp"
#include "game/config/cell_code.hpp"
#include "game/config/config_manager.hpp"

namespace {
// The largest 32-bit int, so the hit points of the shared placeholders do not run out in practice.
constexpr int kPlaceholderHp = 2147483647;
constexpr CellPos kNoCellPos = kNoCell;

// Falls back in two cases: the table is not loaded (no warning), or it lacks the key
// (std::out_of_range, logged). Other exceptions pass through to the caller.
int ConstantOr(const std::string& key, int fallback) {
  const ConfigManager& config = ConfigManager::instance();
  if (!config.Loaded()) return fallback;
  try {
    return config.ConstantValue(key);
  } catch (const std::out_of_range&) {
    eng::log::warning("constant " + key + " missing");
    return fallback;
  }
}
}  // namespace

TileManager::TileManager() = default;
TileManager::~TileManager() { m_removeCancel.cancel(); }

void TileManager::Init() {
  m_tilePool.clear();
  m_tilePool.reserve(100);
  m_SelectTile.clear();
  m_SelectTile.reserve(10);
  m_fixedGenTile.clear();
  m_realBottomCol = -1;
  m_linkScratch.reserve(64);
  m_dropScratch.reserve(64);
  m_cellScratch.reserve(64);
  m_movedScratch.reserve(64);
  RegisterHandlers(true);
  RegisterClearingHandlers(true);
  m_tileAudioType = TileAudioType::None;
  m_isContainRocket = false;
  m_input.ForgetHolds();
  m_rockets.ForgetFlights();
  m_skillsLanding = 0;
  // Looks the manager up at call time instead of capturing `this`, so the stored link holds no
  // pointer to this object.
  boardLinks().checkBottomIsDuckTile = [] { return TileManager::instance().CollectBottomDucks(); };
  SetRatingThresholds(ConstantOr(Constant::ACHIEVE_GOOD_MIN_VALUE, 0), ConstantOr(Constant::ACHIEVE_AWESOME_MIN_VALUE, 0),
                      ConstantOr(Constant::ACHIEVE_AMAZING_MIN_VALUE, 0));
}

void TileManager::SetRatingThresholds(int good, int awesome, int amazing) {
  m_achieveGood = good;
  m_achieveAwesome = awesome;
  m_achieveAmazing = amazing;
}

void TileManager::OnRemove() {
  RegisterHandlers(false);
  RegisterClearingHandlers(false);
}

void TileManager::RegisterHandlers(bool add) {
  ManagerEvent& bus = GameEvents();
  // One list serves both directions: an event added to the lines below is registered by Init and
  // removed by OnRemove without a second edit.
  auto reg = [&](auto id, auto method) {
    if (add) bus.AddEvent(id, this, method);
    else bus.RemoveEvent(id, this, method);
  };
  reg(ManagerEventID::TM_SetTileParent, &TileManager::SetTileParent);
  reg(ManagerEventID::TM_BuildTileMap, &TileManager::BuildTileMap);
  reg(ManagerEventID::TM_ClearTileMap, &TileManager::ClearTileMap);
  reg(ManagerEventID::GC_SetParentPos, &TileManager::SetPos);
  reg(ManagerEventID::TM_CancelRemoveTile, &TileManager::CancelRemoveTile);
}

void TileManager::SetTileParent(eng::Object* parent) {
  m_parent = parent ? parent->weak() : eng::Weak<eng::Object>();
  // The handler unsubscribes itself. Running it again would replace both placeholders, while grid
  // entries compare and point to the old ones.
  GameEvents().RemoveEvent(ManagerEventID::TM_SetTileParent, this, &TileManager::SetTileParent);
  eng::Object* tpl = LoadPackTemplate(Constant::BUNDLE_GAMEPAD, "Item_Tile", parent);
  if (!tpl) tpl = eng::Object::create("Item_Tile", parent);  // a bare tile still plays
  // The template stays hidden; GetTile shows each tile made from it through ShowObject(true).
  tpl->setActive(false);
  m_tileTemplate = tpl->weak();
  // Both placeholders stand on this one object, which is hidden at the end. Code must tell them
  // apart by tile pointer, not by object.
  eng::Object* shared = eng::clone(*tpl, parent);
  m_wallTile = std::make_unique<WallTile>(TileType::WallTile, 0, shared, kNoCellPos, kPlaceholderHp);
  m_emptyTile = std::make_unique<EmptyTile>(TileType::Empty, 0, shared, kNoCellPos, kPlaceholderHp);
  shared->setActive(false);
}

void TileManager::SetPos(std::array<float, 3> pos) {
  if (eng::Object* parent = m_parent.get()) parent->setLocalPosition({pos[0], pos[1]});
}

eng::Vec2 TileManager::CellWorldPosition(CellPos cell) const {
  const eng::Vec2 local = MapManager::instance().GetTransformPosition(cell);
  const eng::Object* parent = m_parent.get();
  // Before SetTileParent, or once the parent object is gone, the local position is returned
  // unconverted.
  return parent ? parent->localToWorld(local) : local;
}

eng::Vec2 TileManager::WorldPos(const BaseTile& tile) {
  const eng::Object* o = tile.Object();
  return o ? o->position() : eng::Vec2{};
}

int TileManager::Cols() const { return MapManager::instance().MapColumn(); }
int TileManager::Rows() const { return MapManager::instance().MapRow(); }

// The placeholders are excluded by identity as well as by type, so a hole or a wall never counts
// as an ordinary tile.
bool TileManager::IsOrdinary(const BaseTile* tile) const {
  return tile && tile->GetTileType() == TileType::MoveAble && tile != m_wallTile.get() && tile != m_emptyTile.get();
}

BaseTile* TileManager::WallPlaceholder() const { return m_wallTile.get(); }
BaseTile* TileManager::EmptyPlaceholder() const { return m_emptyTile.get(); }

// ---- board build ----

void TileManager::BuildTileMap(TileMapRows tileMapConfig, TileSet tileSet, SpTileRows spTileConfig) {
  m_realBottomCol = -1;
  m_input.Block(true);
  m_tileSet = std::move(tileSet);
  // The sum is kept for draws without an exclusion; GetRandomTileType relies on it matching
  // m_tileSet.
  m_totalRate = 0;
  for (const TileMapConfig_TileSet& e : m_tileSet) m_totalRate += e.rate;
  m_fixedGenTile.clear();
  // The file lists the top row first, the grid counts from the bottom: with 9 rows, file row 8
  // becomes y 0 and file row 0 becomes y 8. Going upwards from the bottom makes the first
  // non-empty string found the lowest one.
  for (int i = Constant::MAX_ROW - 1; i >= 0; --i) {
    const int y = Constant::MAX_ROW - 1 - i;
    for (int x = 0; x < Constant::MAX_COLUMN; ++x) {
      // Rows and columns beyond the grid are ignored; a missing one makes at() throw.
      const std::string& s = tileMapConfig.at(i).at(x);
      if (!s.empty() && m_realBottomCol == -1) m_realBottomCol = y;
      PlaceBuiltTile(s, {x, y});
    }
  }
  // Raised after the loop, so the grid is already full when the overlays are built.
  GameEvents().NotifyEvent(ManagerEventID::MM_BuildSpMap, spTileConfig);
  m_input.Block(false);
}

// A cell string that does not start with an integer is refused by the level reader; if
// one gets here anyway it becomes a wall, so every entry still holds a tile or a placeholder.
void TileManager::PlaceBuiltTile(const std::string& s, CellPos pos) {
  // The wall is the default: a code that is neither ordinary nor a barrier leaves it in the cell.
  const CellCode code = ReadCellCode(s);
  BaseTile* tile = m_wallTile.get();
  if (code.kind == CellCode::Kind::Ordinary) {
    int color = GetRandomTileType(-1);  // drawn even when the level fixes it: keeps the sequence
    if (code.fixedColor) color = code.color;
    tile = GetTile(TileType::MoveAble, color, pos, 1, -1);
    if (code.fixedColor && !IsFixedGenTile(tile)) m_fixedGenTile.push_back(tile);
  } else if (code.kind == CellCode::Kind::Barrier) {
    tile = GetTile(TileType::Barrier, code.barrierType, pos, code.hp, code.color);
  } else if (code.kind == CellCode::Kind::Invalid) {
    eng::log::error("cell \"" + s + "\" " + code.problem);
  }
  tile->SetName(CellName(pos));
  m_tileMap[pos.x][pos.y] = tile;
}

void TileManager::ClearTileMap() {
  // Must come first: a release still running would go on working with tiles that are being
  // returned to the pool.
  StopReleases();
  m_input.Block(true);
  const MapManager& map = MapManager::instance();
  // RecycleTile leaves wall entries as they are and turns a recycled tile's own cell into the
  // empty placeholder.
  for (int x = 0; x < map.MapColumn(); ++x)
    for (int y = 0; y < map.MapRow(); ++y) RecycleTile(m_tileMap[x][y]);
  GameEvents().NotifyEvent(ManagerEventID::TLM_ClearLink);
  m_input.Block(false);
}

// ---- colour draw ----

int TileManager::GetRandomTileType(int exclude) {
  const TileSet* list = &m_tileSet;
  float total = m_totalRate;
  // Without the excluded colour the range must shrink too. With rates 20, 30 and 50, excluding the
  // second leaves two entries and a total of 70, so r is drawn from 0 to 70 and the other two keep
  // their 20 to 50 ratio.
  if (exclude != -1) {
    m_drawScratch.clear();
    total = 0;
    for (const TileMapConfig_TileSet& e : m_tileSet)
      if (e.tileType != exclude) {
        m_drawScratch.push_back(e);
        total += e.rate;
      }
    list = &m_drawScratch;
  }
  const float r = eng::random().range(0.f, total);
  return PickTileType(list->data(), list->size(), r);
}

// ---- pool ----

BaseTile* TileManager::GetTile(TileType tileType, int tileSubType, CellPos cellPos, int hp, int colorType) {
  // Prefers a pooled tile over a new one. The result is not entered in m_tileMap; the caller does
  // that, as PlaceBuiltTile shows. Null comes back only for a type TileFactory does not make.
  BaseTile* tile = GetCachedTile(tileType);
  if (tile) {
    tile->UpdateTile(cellPos, tileSubType, hp, colorType, false);
  } else {
    eng::Object* tpl = m_tileTemplate.get();
    eng::Object* copy = tpl ? eng::clone(*tpl, m_parent.get()) : eng::Object::create("Item_Tile", m_parent.get());
    tile = TileFactory(tileType, tileSubType, copy, cellPos, hp, colorType);
    if (!tile) return nullptr;
  }
  // From here on pooled and new tiles are treated alike: no skill, visible, button off, NORMAL.
  if (auto* movable = dynamic_cast<MovAbleTile*>(tile)) movable->UpdateSkill(SkillType::None);
  tile->ShowObject(true);
  tile->EnableButton(false);
  tile->ChangeState(TileState::NORMAL);
  return tile;
}

BaseTile* TileManager::GetCachedTile(TileType tileType) {
  // The test comes before the decrement, so the unsigned index never wraps: a pool of 3 is
  // searched at 2, 1, 0, an empty one not at all.
  for (std::size_t i = m_tilePool.size(); i-- > 0;) {
    if (m_tilePool[i]->GetTileType() != tileType) continue;
    BaseTile* tile = m_tilePool[i];
    m_tilePool.erase(m_tilePool.begin() + static_cast<std::ptrdiff_t>(i));
    return tile;
  }
  return nullptr;
}

BaseTile* TileManager::TileFactory(TileType tileType, int subTileType, eng::Object* object, CellPos pos, int hp,
                                   int colorType) {
  std::unique_ptr<BaseTile> tile;
  if (tileType == TileType::Barrier)
    tile = std::make_unique<BarrierTile>(TileType::Barrier, subTileType, object, pos, hp, colorType);
  else if (tileType == TileType::MoveAble)
    tile = std::make_unique<MovAbleTile>(TileType::MoveAble, subTileType, object, pos);
  if (!tile) return nullptr;
  // m_allTiles is the owner and everything else holds raw pointers. These stay valid when the
  // vector grows, since only the unique_ptrs move.
  m_allTiles.push_back(std::move(tile));
  return m_allTiles.back().get();
}

// Call it once per tile leaving the board: the pool is not searched for duplicates, and a tile
// entered twice could be handed out twice by GetTile. The placeholders are shared by many cells
// and must not enter the pool.
void TileManager::RecycleTile(BaseTile* tile) {
  if (!tile || tile == m_wallTile.get() || tile == m_emptyTile.get()) return;
  if (auto* movable = dynamic_cast<MovAbleTile*>(tile)) movable->UpdateSkill(SkillType::None);
  // A cell outside the grid is harmless here: QueryTile then returns null, which does not match
  // the tile, and nothing is written.
  const CellPos cell = tile->GetCellPos();
  // Only its own cell: a tile that fell into the cell meanwhile (a duck's release runs
  // beside a falling board) keeps it.
  if (QueryTile(cell.x, cell.y) == tile) m_tileMap[cell.x][cell.y] = m_emptyTile.get();
  tile->NextGeneration();
  tile->SetLeaving(false);
  m_tilePool.push_back(tile);
  // The tile is already in the pool, so the first one to enter an empty pool gets the suffix "_1".
  tile->SetName(std::string(TileTypeName(tile->GetTileType())) + "_" + std::to_string(m_tilePool.size()));
  tile->ChangeState(TileState::DELETE);
}

// Null means outside the grid; a wall or a hole inside it comes back as its placeholder, so
// callers must check for both.
BaseTile* TileManager::QueryTile(int x, int y) const {
  if (x < 0 || x >= Constant::MAX_COLUMN || y < 0 || y >= Constant::MAX_ROW) return nullptr;
  return m_tileMap[x][y];
}

// Returns a copy, so a caller can walk it while ForgetFixedGenTile shortens the original.
std::vector<BaseTile*> TileManager::GetFixedGenTile() const { return m_fixedGenTile; }

bool TileManager::IsFixedGenTile(const BaseTile* tile) const {
  return std::find(m_fixedGenTile.begin(), m_fixedGenTile.end(), tile) != m_fixedGenTile.end();
}

void TileManager::ForgetFixedGenTile(const BaseTile* tile) {
  // Does nothing if the tile is not in the list; the order of the others is kept.
  std::erase(m_fixedGenTile, tile);
}

/*
 * Answers a script's questions about the board by reading the live managers and turning tiles into
 * short text codes and JSON grids. BoardBuilt is the gate: position lookups test it themselves,
 * while BoardTiles reads the grid directly and relies on its caller to have checked. Nothing here
 * changes the board.
 */
#include "game/automation/board_state.hpp"

#include <nlohmann/json.hpp>

#include "eng/core/object.hpp"
#include "game/automation/script_args.hpp"
#include "game/board/base_tile.hpp"
#include "game/board/map_manager.hpp"
#include "game/board/movable_tile.hpp"
#include "game/board/player_input.hpp"
#include "game/board/special_tile_manager.hpp"
#include "game/board/tile_manager.hpp"
#include "game/config/constant.hpp"
#include "game/level/level_activity.hpp"

namespace {

TileManager* Tiles() { return TileManager::HasInstance() ? &TileManager::instance() : nullptr; }


std::string BarrierCode(const BaseTile& t) {
  std::string code = "B" + std::to_string(t.TileSubType()) + ":" + std::to_string(t.Hp());
  // A negative colour means the barrier has none, so the third part is left out: subtype 2 with 1
  // hit point gives "B2:1", and with colour 4 "B2:1:4".
  if (t.ColorType() >= 0) code += ":" + std::to_string(t.ColorType());
  return code;
}

std::string MovableCode(const BaseTile& t) {
  std::string code = "M" + std::to_string(t.TileSubType());
  const auto* m = dynamic_cast<const MovAbleTile*>(&t);
  // The suffix appears only when a special is carried: subtype 3 gives "M3", and with skill number
  // 2 "M3+2".
  if (m && m->Skill() != SkillType::None) code += "+" + std::to_string(static_cast<int>(m->Skill()));
  return code;
}

}  // namespace

bool BoardBuilt() {
  TileManager* tm = Tiles();
  // Each test guards the next, so the order matters: the manager must exist before Parent() or
  // QueryTile is called on it. CellCanvasPosition relies on the parent check when it dereferences
  // Parent().
  return tm && tm->Parent() && tm->QueryTile(0, 0) != nullptr && MapManager::HasInstance() &&
         MapManager::instance().MapRow() > 0;
}

std::string BoardMissingReason() {
  if (!Tiles()) return "board not available yet";
  if (!Tiles()->Parent()) return "the board has no display yet (the in-game screen is not built)";
  if (!BoardBuilt()) return "no board: no level has been started";
  return {};
}

std::optional<eng::Vec2> CellCanvasPosition(CellPos cell) {
  if (!BoardBuilt()) return std::nullopt;
  // Tiles stand at the ground cell's centre, in the tile parent's space.
  return Tiles()->Parent()->localToWorld(MapManager::instance().GetTransformPosition(cell));
}

std::string TileCode(const BaseTile* tile) {
  TileManager* tm = Tiles();
  // The two shared placeholders are recognised by address before the type is looked at, so they
  // get their code whatever type they report. A null tile reads as empty.
  if (!tile || (tm && tile == tm->EmptyPlaceholder())) return "E";
  if (tm && tile == tm->WallPlaceholder()) return "W";
  switch (tile->GetTileType()) {
    case TileType::WallTile: return "W";
    case TileType::Empty: return "E";
    case TileType::MoveAble: return MovableCode(*tile);
    case TileType::Barrier: return BarrierCode(*tile);
    default: return "?" + std::to_string(static_cast<int>(tile->GetTileType()));
  }
}

Json BoardTiles() {
  Json rows = Json::array();
  for (int y = Constant::MAX_ROW - 1; y >= 0; --y) {
    Json row = Json::array();
    for (int x = 0; x < Constant::MAX_COLUMN; ++x) row.push_back(TileCode(Tiles()->QueryTile(x, y)));
    rows.push_back(std::move(row));
  }
  return rows;
}

Json BoardOverlays() {
  Json rows = Json::array();
  // Without a SpecialTileManager each cell reads 0, and the grid keeps its full shape for the
  // reader.
  const bool have = SpecialTileManager::HasInstance();
  for (int y = Constant::MAX_ROW - 1; y >= 0; --y) {
    Json row = Json::array();
    for (int x = 0; x < Constant::MAX_COLUMN; ++x)
      row.push_back(have ? SpecialTileManager::instance().QuerySingleTile({x, y}) : 0);
    rows.push_back(std::move(row));
  }
  return rows;
}

Json SelectedCells() {
  Json cells = Json::array();
  if (TileManager* tm = Tiles())
    for (const BaseTile* t : tm->SelectedTiles()) cells.push_back(CellJson(t->GetCellPos()));
  return cells;
}

bool BoardBlocked() { return Tiles() && Tiles()->InputBlocked(); }

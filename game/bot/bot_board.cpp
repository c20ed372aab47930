/*
 * Builds the bot's board from an automation dump or from a level file's opening cells, and decides
 * which cells may join a path. Both sources list the top row first while the board counts from the
 * bottom, so source row r lands in row kRows - 1 - r: 0 becomes 8. Cells that are absent or cannot
 * be read keep the default, a wall without overlay.
 */
#include "game/bot/bot_board.hpp"

#include <charconv>
#include <nlohmann/json.hpp>

#include "game/config/cell_code.hpp"
#include "game/config/tile_map_config.hpp"

namespace bot {
namespace {

// Reads the integer at the front of `s` and drops it (and one separator after it).
bool TakeInt(std::string_view& s, int& out) {
  // On failure neither s nor out changes. The separator is dropped unseen, whatever it is: "3:1:4"
  // gives 3 and leaves "1:4".
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc()) return false;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  if (!s.empty()) s.remove_prefix(1);
  return true;
}

}  // namespace

bool BotCell::Linkable() const {
  // Honey is tested first because it blocks even tiles that would otherwise link.
  if (overlay == Overlay::Honey) return false;
  if (kind == CellKind::Ordinary) return true;
  if (kind != CellKind::Barrier) return false;
  return barrier == static_cast<int>(BarrierKind::Scrap) || barrier == static_cast<int>(BarrierKind::SingleColor) ||
         barrier == static_cast<int>(BarrierKind::Rocket);
}

BotCell BotBoard::ReadCode(std::string_view code) {
  BotCell cell;
  // "E" then leaves through the length test below, and "W" does so as the default wall.
  if (code == "E") cell.kind = CellKind::Empty;
  if (code.size() < 2) return cell;
  std::string_view rest = code.substr(1);
  if (code[0] == 'M') {
    if (!TakeInt(rest, cell.colour)) return BotCell{};
    // "M2+1" reads colour 2, drops the plus and reads skill 1. A skill that cannot be read costs
    // only the skill, not the tile.
    if (!rest.empty() && !TakeInt(rest, cell.skill)) cell.skill = 0;
    cell.kind = CellKind::Ordinary;
  } else if (code[0] == 'B') {
    // Hit points are required, so "B0" alone becomes a wall, while the colour is optional.
    if (!TakeInt(rest, cell.barrier) || !TakeInt(rest, cell.hp)) return BotCell{};
    if (!rest.empty() && !TakeInt(rest, cell.colour)) cell.colour = -1;
    cell.kind = CellKind::Barrier;
  }
  return cell;
}

BotBoard BotBoard::FromDump(const nlohmann::ordered_json& tiles, const nlohmann::ordered_json& overlays) {
  BotBoard b;
  for (int r = 0; r < kRows && tiles.is_array() && r < static_cast<int>(tiles.size()); ++r) {
    const auto& row = tiles[r];
    for (int x = 0; x < kColumns && x < static_cast<int>(row.size()); ++x)
      if (row[x].is_string()) b.cells_[x][kRows - 1 - r] = ReadCode(row[x].get<std::string>());
  }
  // Null overlays fail the array test, so no cell gets one.
  for (int r = 0; r < kRows && overlays.is_array() && r < static_cast<int>(overlays.size()); ++r) {
    const auto& row = overlays[r];
    for (int x = 0; x < kColumns && x < static_cast<int>(row.size()); ++x) {
      const int v = row[x].is_number_integer() ? row[x].get<int>() : 0;
      // Other numbers become None, so the cast yields only named values.
      b.cells_[x][kRows - 1 - r].overlay = (v == 1 || v == 2) ? static_cast<Overlay>(v) : Overlay::None;
    }
  }
  return b;
}

BotBoard BotBoard::FromLevel(const TileMapConfig& config) {
  BotBoard b;
  for (int r = 0; r < kRows && r < static_cast<int>(config.tileMap.size()); ++r) {
    for (int x = 0; x < kColumns && x < static_cast<int>(config.tileMap[r].size()); ++x) {
      const CellCode code = ReadCellCode(config.tileMap[r][x]);
      BotCell& cell = b.cells_[x][kRows - 1 - r];
      if (code.kind == CellCode::Kind::Ordinary) {
        cell.kind = CellKind::Ordinary;
        // A random colour gets its own marker, distinct from -1 for no colour.
        cell.colour = code.fixedColor ? code.color : kUnknownColour;
      } else if (code.kind == CellCode::Kind::Barrier) {
        cell.kind = CellKind::Barrier;
        cell.barrier = code.barrierType;
        cell.hp = code.hp;
        cell.colour = code.color;
      }
    }
  }
  for (int r = 0; r < kRows && r < static_cast<int>(config.sptiles.size()); ++r)
    for (int x = 0; x < kColumns && x < static_cast<int>(config.sptiles[r].size()); ++x) {
      const int v = config.sptiles[r][x];
      b.cells_[x][kRows - 1 - r].overlay = (v == 1 || v == 2) ? static_cast<Overlay>(v) : Overlay::None;
    }
  return b;
}

}  // namespace bot

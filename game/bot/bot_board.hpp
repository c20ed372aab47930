// BotBoard: the playtest bot's picture of one board, read from the automation dump
// ("tiles" and "overlays", top row first) or from a level file's opening cells. It is a
// plain 7 x 9 value: the bot searches and scores paths on it without touching the game.
//
//   BotBoard b = BotBoard::FromDump(answer["board"]["tiles"], answer["board"]["overlays"]);
//   const BotCell& c = b.At({3, 4});
//
// Cells are (column 0-6, row 0-8 from the bottom), as the board numbers them.
// Not supported: tiles the dump cannot name (it has no codes for them) read as walls.
#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "game/board/board_types.hpp"

struct TileMapConfig;

namespace bot {

inline constexpr int kColumns = 7;
inline constexpr int kRows = 9;
inline constexpr int kUnknownColour = -2;  // an opening tile whose colour is drawn at random

enum class CellKind { Wall, Empty, Ordinary, Barrier };
// Barrier kinds, numbered as the level file's code minus 2.
enum class BarrierKind { WoodBox = 0, Scrap = 1, Duck = 2, SingleColor = 3, Rocket = 4 };
enum class Overlay { None = 0, Bubble = 1, Honey = 2 };

struct BotCell {
  CellKind kind = CellKind::Wall;
  int colour = -1;   // ordinary tile's colour, or a coloured barrier's; -1 none
  int skill = 0;     // ordinary tile's special: 0 none, 1 row, 2 column, 3 area
  int barrier = -1;  // BarrierKind number for barriers
  int hp = 0;
  Overlay overlay = Overlay::None;

  bool IsBarrier(BarrierKind k) const { return kind == CellKind::Barrier && barrier == static_cast<int>(k); }
  bool IsWildcard() const { return IsBarrier(BarrierKind::Scrap); }
  // May this cell join a path at all (scrap, coloured barriers, ordinary tiles; never honey).
  bool Linkable() const;
};

class BotBoard {
 public:
  // From the dump's "tiles" (9 arrays of 7 codes) and "overlays" (same shape, or null when
  // the game could not read them: no overlays then).
  static BotBoard FromDump(const nlohmann::ordered_json& tiles, const nlohmann::ordered_json& overlays);
  // The opening board a level file asks for: random-colour tiles get kUnknownColour.
  static BotBoard FromLevel(const TileMapConfig& config);
  // One dump code ("M3", "M2+1", "B0:2", "B3:1:4", "W", "E") as a cell; unknown codes are walls.
  static BotCell ReadCode(std::string_view code);

  const BotCell& At(CellPos c) const { return cells_[c.x][c.y]; }
  BotCell& At(CellPos c) { return cells_[c.x][c.y]; }
  static bool Inside(CellPos c) { return c.x >= 0 && c.x < kColumns && c.y >= 0 && c.y < kRows; }

 private:
  std::array<std::array<BotCell, kRows>, kColumns> cells_{};
};

}  // namespace bot

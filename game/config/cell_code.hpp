// The cell strings of a level's tileMap: what one string places on the board.
//
//   ""  " "       no cell (the wall placeholder)
//   "1" "1_x"     ordinary tile of a random colour (field 1 is ignored)
//   "1_x_c"       ordinary tile of fixed colour c (0 when c is not an integer)
//   "n"           barrier of kind n-2 with 1 hit point (n != 1)
//   "n_h..."      barrier of kind n-2 with h hit points (0 when h is not an integer)
//   "5_h_c" "6_h_c"  single-colour and rocket barriers also take colour c, which must be an integer
//   any barrier whose hit points come out as 0 or less is no cell.
// Fields are split at "_"; fields after those named are ignored. Integers are written
// as in the level files: optional surrounding white space, an optional sign, digits,
// 32-bit range. A string whose first field is not an integer, or a 5/6 barrier whose
// colour is not one, is Invalid: the level file reader refuses such levels.
// Codes other than 1-6 read as barriers of kinds outside BarrierType, as written.
#pragma once
#include <string>
#include <string_view>

struct CellCode {
  enum class Kind { Wall, Ordinary, Barrier, Invalid };
  Kind kind = Kind::Wall;
  int code = 0;            // field 0
  int barrierType = 0;     // code - 2, for barriers
  int hp = 0;              // barriers: hit points
  int color = -1;          // fixed colour, -1 when none
  bool fixedColor = false; // ordinary tile whose colour the level fixes
  std::string problem;     // why it is Invalid
};

CellCode ReadCellCode(std::string_view cell);
// Parses one field as a level-file integer; false when it is not one.
bool ParseCellInt(std::string_view field, int& out);

// A headless board for tests: a canvas with a ray-caster, the board display from the
// source packs, the four board managers, and pointer helpers that go through the event
// system exactly as the mouse does. Time advances only through Step (1/60 s frames).
//
// Boards are written as 9 strings of 7 characters, top row first (as level files are):
//   '0'-'5' ordinary tile of that colour   '.' no cell (wall)      '?' random colour
//   'S' scrap   'W' wooden box   'D' duck   'r' red single-colour barrier (colour 2)
//   'n' single-colour barrier without a colour   'b' blue one (colour 0)   'R' rocket of colour 2
// Other letters may be given a cell code per test in `codes` ({'k', "5_1_4"}).
// Overlays, when wanted, are a second picture in `overlays`: '.' none, 'B' bubble, 'H' honey,
// a digit that code as is.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "eng/core/object.hpp"
#include "eng/ui/event_system.hpp"
#include "game/board/tile_manager.hpp"

namespace board_test {

constexpr int kRed = 2;
constexpr int kBlue = 0;

class BoardFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds a level from a 9-row picture (see above) with colours 0-5 at equal weight.
  void Build(const std::vector<std::string>& picture);
  // Builds straight from level-file rows (top row first).
  void BuildRows(const std::vector<std::vector<std::string>>& rows);

  eng::Vec2 CellWorld(CellPos cell) const;         // world (canvas) position of a cell centre
  eng::Vec2 BoardWorld(eng::Vec2 boardLocal) const;  // world position of a point in board units
  void Press(CellPos cell);
  void Press(eng::Vec2 world);
  void MoveTo(CellPos cell);
  void MoveTo(eng::Vec2 world);
  void Release();
  void Step(int frames = 1);
  // Press on the first cell, drag through the others, keep the finger down.
  void Draw(const std::vector<CellPos>& cells);

  TileManager& tiles() const { return TileManager::instance(); }
  BaseTile* At(int x, int y) const { return TileManager::instance().QueryTile(x, y); }
  std::vector<CellPos> PathCells() const;

  std::map<char, std::string> codes;
  std::vector<std::string> overlays;                 // empty: no overlay anywhere
  std::vector<TileMapConfig_TileSet> tileSet;        // empty: colours 0-5 at equal weight
  eng::EventSystem events;
  eng::Object* canvas = nullptr;
  eng::Object* board = nullptr;
  eng::Vec2 pointer;
};

}  // namespace board_test

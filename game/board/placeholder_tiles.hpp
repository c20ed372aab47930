// The two shared placeholders and the unused enemy kind. One WallTile stands in every
// cell outside the playable board, one EmptyTile in every hole; both share one hidden
// scene object, carry kNoCell and 2147483647 hit points, and never change state.
#pragma once
#include <vector>

#include "game/board/base_tile.hpp"

class WallTile : public BaseTile {
 public:
  WallTile(TileType tileType, int tileSubType, eng::Object* object, CellPos cellPos, int hp);
  void OnUpdateTile() override { ShowObject(false); }
  bool DrawLink(CellPos) const override { return false; }
};

class EmptyTile : public BaseTile {
 public:
  EmptyTile(TileType tileType, int tileSubType, eng::Object* object, CellPos cellPos, int hp);
  void OnUpdateTile() override { ShowObject(false); }
  bool DrawLink(CellPos) const override { return false; }
  std::vector<CellPos> EmptyPos;  // kept for completeness; nothing reads it
};

// A kind that shows its hit points; no level code makes one.
class EnemyTile : public BaseTile {
 public:
  using BaseTile::BaseTile;
  void OnUpdateTile() override;
};

// Overlay tiles: what lies on a cell above its tile. A bubble pops when the tile in its
// cell is removed; honey locks its cell, breaks when a neighbouring tile is removed and
// spreads to a neighbour on a move that broke none. Overlays belong to cells: tiles fall
// through them. Each overlay shows a copy of "Item_SpecialTile" (pack "gamepad") whose
// child "img_Tile" carries the picture and whose animator has the triggers "pop"
// (a bubble's tile joins a path) and "honey" (a spread arrives).
//
// State transitions (not stored): NORMAL, CLONE (honey spreads to clonePos), DELETE
// (the overlay leaves: its object is destroyed and its effect shown).
// Not supported: overlay kinds other than bubble and honey.
#pragma once
#include "eng/core/handle.hpp"
#include "game/board/board_types.hpp"

namespace eng {
class Object;
class Image;
class Animator;
}  // namespace eng

class BaseSpecialTile {
 public:
  BaseSpecialTile(SpecialTileType type, CellPos cell, eng::Object* obj);
  virtual ~BaseSpecialTile() = default;

  virtual void NormalState() {}
  virtual void CloneState() {}
  virtual void DeleteState() {}
  void ChangeState(SpecialTileState state);  // NONE is ignored
  void UpdateSpTile(CellPos cell, SpecialTileType type);

  SpecialTileType type;
  CellPos cellpos;
  eng::Weak<eng::Object> obj;
  eng::Weak<eng::Image> img;
  eng::Weak<eng::Animator> anim;

 protected:
  void DestroyWithEffect(const char* effect);  // shows `effect` (1 s) where the object stood
};

// The shared stand-in of every cell without an overlay; no object.
class EmptySpTile : public BaseSpecialTile {
 public:
  EmptySpTile() : BaseSpecialTile(SpecialTileType::NONE, kNoCell, nullptr) {}
};

class BunnleSpecialTile : public BaseSpecialTile {
 public:
  using BaseSpecialTile::BaseSpecialTile;
  void DeleteState() override;  // "E_Pop_E_p"
};

class HoneySpecialTile : public BaseSpecialTile {
 public:
  static constexpr float kSpreadSeconds = 1.0f;  // the new honey's move to its cell
  HoneySpecialTile(SpecialTileType type, CellPos cell, eng::Object* obj)
      : BaseSpecialTile(type, cell, obj), clonePos(kNoCell) {}
  void CloneState() override;   // spreads into clonePos, if set
  void DeleteState() override;  // "E_Honey_E_p"

  CellPos clonePos;  // kNoCell: none
};

// BarrierTile: an obstacle tile with hit points. What each kind may do:
//
//   kind            CanLink  CanDrop  CanDestroy   link colour
//   0 WoodBox         no       no       yes          none
//   1 Scrap           yes      no       yes          wildcard: links to anything
//   2 Duck            no       yes      no           none
//   3 SingleColor     yes      no       yes          ColorType
//   4 Rocket          yes      yes      yes          ColorType
//   other kinds       no       no       yes          none
//
// Here: the capabilities, the picture and label, the states (a rocket's glow while
// selected), the fall (out-cubic), DrawLink and the tap rule.
// Not supported here (the barrier module of the release): damage with its count-down,
// neighbour damage and destruction effects; TryDelete is the base hit-point rule.
#pragma once
#include "game/board/base_tile.hpp"

class BarrierTile : public BaseTile {
 public:
  BarrierTile(TileType tileType, int tileSubType, eng::Object* object, CellPos cellPos, int hp, int colorType);

  void UpdateCellPos(CellPos pos) override;  // only barriers that fall change cell
  void OnUpdateTile() override;
  bool DrawLink(CellPos pos) const override;
  void NormalState() override;
  void SelectState() override;
  void DropState() override;
  void OnClick() override;
  int LinkColor() const override { return m_colorType; }
  bool IsWildcard() const override { return m_tileSubType == static_cast<int>(BarrierType::Scrap); }
  bool CanLinkNow() const override { return CanLink; }

  BarrierType Kind() const { return static_cast<BarrierType>(m_tileSubType); }

  bool CanLink = false, CanDrop = false, CanDestroy = true;
  bool hadDestory = false;

 private:
  eng::Weak<eng::Object> m_rocketEffect;  // fourth child of "Effects": a rocket's glow while selected
};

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
// Damage (TryDelete): the decision uses the full damage at once, the label counts down
// one hit point per tick (TileManager::HpSub, ticks 1 / damage + 0.02 s apart, each with a
// 0.5 / damage s pulse up and down), so a barrier hit again before its count-down ends is
// judged against the hit points not yet counted. A barrier at 0 or below goes with any hit.
// A wooden box shows "game_light_box" at every hit (damage 0 too); scrap shows
// "game_light_rainbow" and a single-colour barrier "E_Basket_P_E_p" when destroyed.
// A duck is never damaged by play; its collection always removes it, whatever hit points
// a level file gave it.
// Neighbour damage (a box loses at most 1 per release) is TileManager::CheckCanDeleteBarrier.
#pragma once
#include "game/board/base_tile.hpp"

class BarrierTile : public BaseTile {
 public:
  static constexpr const char* CANDY_ANIMATION_NAME = "Candy";
  static constexpr const char* DESTROY_ANIMATION_NAME = "ScrapDestroy";
  static constexpr float kPulseSeconds = 0.5f;  // one tick's label pulse, divided by the damage

  BarrierTile(TileType tileType, int tileSubType, eng::Object* object, CellPos cellPos, int hp, int colorType);

  void UpdateCellPos(CellPos pos) override;  // only barriers that fall change cell
  void OnUpdateTile() override;
  bool DrawLink(CellPos pos) const override;
  void NormalState() override;
  void SelectState() override;
  void DropState() override;
  void OnClick() override;
  bool TryDelete(int damage) override;  // true: destroyed (Hp is left as it was)
  void OnDelete() override;             // label after one hit point is lost
  void PlayDestroyAnimation() override; // scrap: animator trigger "ScrapDestroy"
  int LinkColor() const override { return m_colorType; }
  bool IsWildcard() const override { return m_tileSubType == static_cast<int>(BarrierType::Scrap); }
  bool CanLinkNow() const override { return CanLink; }

  BarrierType Kind() const { return static_cast<BarrierType>(m_tileSubType); }

  bool CanLink = false, CanDrop = false, CanDestroy = true;
  bool hadDestory = false;

 private:
  void CountDownTick(int damage);
  eng::Weak<eng::Object> m_rocketEffect;  // fourth child of "Effects": a rocket's glow while selected
};

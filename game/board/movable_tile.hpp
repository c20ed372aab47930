// MovAbleTile: an ordinary coloured tile. It links with tiles of its colour, falls, and
// may carry a skill (row clear, column clear, area clear) shown by one of the first three
// children of "Effects" and a tinted glow. Its pictures are "tile_<colour>" and
// "tile_emission_<colour>" of pack "common". SlideFrom moves its pictures (never its
// object, whose place is where a finger finds it) from an offset back onto the tile.
#pragma once
#include <array>

#include "game/board/base_tile.hpp"

class MovAbleTile : public BaseTile {
 public:
  static constexpr eng::Color kLineSkillGlow = eng::Color::rgba8(0xFA, 0xE4, 0x72);  // "#FAE472"
  static constexpr eng::Color kAreaSkillGlow = eng::Color::rgba8(0xE1, 0x00, 0xFF);  // "#E100FF"

  MovAbleTile(TileType tileType, int tileSubType, eng::Object* object, CellPos cellPos);

  void OnUpdateTile() override;
  void DropState() override;  // one cell of fall, linear over the whole step
  void OnClick() override;
  int LinkColor() const override { return m_tileSubType; }
  bool CanLinkNow() const override { return true; }
  bool HasSkill() const override { return m_skill != SkillType::None; }

  SkillType Skill() const { return m_skill; }
  void UpdateSkill(SkillType skill);  // shows its effect object, outline and glow tint
  // The pictures start `offset` (local units) away and glide home over `seconds`.
  void SlideFrom(eng::Vec2 offset, float seconds);
  eng::Vec2 PictureOffset() const;  // where the tile's picture is now, relative to the tile

 private:
  SkillType m_skill = SkillType::None;
  std::array<eng::Weak<eng::Object>, 3> m_effectList;
};

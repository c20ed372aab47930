// BaseTile: one board tile and the scene object that shows it (a copy of the template
// "Item_Tile" of pack "gamepad"). Kinds: MovAbleTile (ordinary coloured tile, may carry a
// skill), BarrierTile (obstacle with hit points), and the two shared placeholders
// WallTile (outside the playable board) and EmptyTile (a hole not yet refilled).
//
// State machine: NONE -> NORMAL on placement; SELECT while in the path or pressed;
// DROPING while falling one cell; DELETE when pooled (hides it). ChangeState runs the
// kind's handler. While on the board the scene object is named after its cell ("3_4"),
// which is how pointer input finds tiles.
//
// Children looked up by path (any may be missing; a missing part is simply not drawn):
//   "img_Tile" picture, "img_Emission" glow, "lab_Hp" hit points, "Select_Tail" tail
//   marker, "Effects/Nearby/game_buff_boom/boom" area glow; on the object itself the hit
//   image, the button and the animator.
//
// Tiles are never destroyed during play: TileManager owns them and pools them. The scene
// object is held by a weak handle, so a tile outlives a cleared scene without dangling.
// Not supported: EnemyTile is declared for completeness; the tile factory never makes one.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "eng/core/handle.hpp"
#include "eng/core/math.hpp"
#include "game/board/board_types.hpp"

namespace eng {
class Object;
class Image;
class Text;
class Button;
class Animator;
}  // namespace eng

class BaseTile {
 public:
  static constexpr const char* LINK_ANIMATION_NAME = "Link";
  static constexpr const char* DROPBACK_ANIMATION_NAME = "DropReback";
  static constexpr float kSelectedScale = 1.2f;     // a linked tile is raised to this, over 0.3 s
  static constexpr float kStateScaleTime = 0.3f;
  static constexpr float kTintTime = 0.15f;         // grey <-> white for CanInteractive
  static constexpr float kSwapScaleTime = 0.15f;    // each half of UpdateTile's tweened swap

  BaseTile(TileType tileType, int tileSubType, eng::Object* object, CellPos cellPos, int hp, int colorType);
  virtual ~BaseTile() = default;
  BaseTile(const BaseTile&) = delete;
  BaseTile& operator=(const BaseTile&) = delete;

  // ---- virtual slots, in the order the kinds override them ----
  virtual void UpdateCellPos(CellPos pos);   // LastCellPos = CellPos; CellPos = pos
  virtual void OnUpdateTile() {}             // refresh the look from the fields
  virtual bool DrawLink(CellPos pos) const;  // may a line segment start here towards pos
  virtual bool TryDelete(int damage);        // Hp -= damage; true when it is gone
  virtual void OnDelete() {}
  virtual void NormalState();
  virtual void SelectState();
  virtual void DeleteState();                // hides the object; pops a bubble on the cell
  virtual void DropState() {}
  void PlayLinkAnimation();                  // animator trigger "Link"
  void PlayDropBackAnimation();              // animator trigger "DropReback"
  virtual void PlayDestroyAnimation() {}
  virtual void OnClick();                    // a tap while a booster waits for its target

  // ---- link rules ----
  // The colour a path compares: a tile's colour, a single-colour or rocket barrier's
  // ColorType; -1 when it has none (matches nothing).
  virtual int LinkColor() const { return -1; }
  virtual bool IsWildcard() const { return false; }  // a Scrap barrier links to anything
  virtual bool CanLinkNow() const { return false; }   // may join a path at all
  virtual bool HasSkill() const { return false; }     // an ordinary tile carrying a special
  // May this tile follow `tail` in a path (colours, or a wildcard on either side)?
  bool CanFollow(const BaseTile& tail) const;

  // ---- operations ----
  void ChangeState(TileState state);
  // Reuses a pooled tile for a new cell and look; with `tween` it shrinks to 0 over
  // 0.15 s, changes its look and grows back over 0.15 s.
  void UpdateTile(CellPos cellPos, int tileSubType, int hp, int colorType, bool tween);
  void TryUpdateCellPos(CellPos cellPos) { UpdateCellPos(cellPos); }
  void EnableButton(bool enable);
  void CanInteractive(bool addGray);  // tint white (true) or grey (false) over 0.15 s
  // Plays a clip of the picture's own animator by name ("dropRebound"); unknown names do nothing.
  void playAnimation(const std::string& name, bool loop);
  void SetName(const std::string& name);
  void ShowObject(bool show);

  // ---- properties ----
  TileType GetTileType() const { return m_tileType; }
  int TileSubType() const { return m_tileSubType; }
  int ColorType() const { return m_colorType; }
  int Hp() const { return m_hp; }
  void SetHp(int hp) { m_hp = hp; }
  CellPos GetCellPos() const { return m_cellPos; }
  CellPos LastCellPos() const { return m_lastCellPos; }
  TileState CurState() const { return m_curState; }
  eng::Object* Object() const { return m_object.get(); }
  eng::Image* ClickImg() const;
  eng::Image* Icon() const;
  eng::Object* SelectEffect() const { return m_selectEffect.get(); }
  float LastDropTime() const { return m_lastDropTime; }
  bool ContinueDrop() const { return m_continueDrop; }
  // Counts the tile's returns to the pool: a delayed action (a count-down tick, a skill
  // landing) compares it to skip a tile that has left the board meanwhile.
  std::uint32_t Generation() const { return m_generation; }
  void NextGeneration() { ++m_generation; }
  // A release is taking the tile away (from its removal animation until it is pooled):
  // it may not join a path or be taken by another release meanwhile.
  bool Leaving() const { return m_leaving; }
  void SetLeaving(bool leaving) { m_leaving = leaving; }
  void SetContinueDrop(bool v) { m_continueDrop = v; }

 protected:
  void MoveToCellCentre();
  void TweenScaleTo(eng::Vec2 scale, float seconds);
  void ShowGlow(bool show);
  // The three-part fall to the current cell; `outCubic` for falling barriers.
  void PlayFall(bool outCubic);
  struct FallPath {
    eng::Vec2 start, quarter, threeQuarters, end;
    eng::Vec2 at(float t) const;  // t: the step's eased time, 0..1
  };
  // Sets "pack/prefix<number>" without building a new string each time.
  static void SetSprite(eng::Image* image, std::string_view pack, std::string_view prefix, int number);

  TileType m_tileType;
  int m_tileSubType;
  int m_colorType;
  int m_hp;
  CellPos m_cellPos;
  CellPos m_lastCellPos;
  TileState m_curState = TileState::NONE;
  bool m_continueDrop = false;
  std::uint32_t m_generation = 0;
  bool m_leaving = false;
  float m_lastDropTime = 0.1f;
  eng::Color m_grayColor{150 / 255.f, 150 / 255.f, 150 / 255.f, 1};

  eng::Weak<eng::Object> m_object;
  eng::Weak<eng::Image> m_clickImg, m_imgIcon, m_imgEmission, m_boomEmissionImg;
  eng::Weak<eng::Text> m_labHp;
  eng::Weak<eng::Object> m_selectEffect;
  eng::Weak<eng::Button> m_button;
  eng::Weak<eng::Animator> m_animator;

 private:
  void Bind();
};

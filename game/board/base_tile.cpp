/*
 * Implements what the tile kinds share: finding the parts of the scene object, handling clicks,
 * switching states, swapping the look and animating the fall. ChangeState records the state and
 * then calls a virtual handler, so a kind changes its reaction by overriding that handler. A fall
 * is a loop through the same switch: a DropState handler may call PlayFall, whose tween ends by
 * changing the state to NORMAL. Scene parts are reached through weak handles that are tested
 * before use, so the tile's own fields stay usable when the scene object is gone.
 */
#include "game/board/base_tile.hpp"

#include <algorithm>
#include <charconv>

#include "eng/core/object.hpp"
#include "eng/core/tween.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/board/barrier_tile.hpp"
#include "game/board/board_links.hpp"
#include "game/board/map_manager.hpp"

namespace {
template <class T>
eng::Weak<T> ChildComponent(eng::Object* root, const char* path) {
  // A null root or an unknown path yields an empty handle, which lets the constructor call this
  // without testing its object first.
  eng::Object* child = root ? root->find(path) : nullptr;
  return child ? eng::Weak<T>(child->getComponent<T>()) : eng::Weak<T>();
}
}  // namespace

BaseTile::BaseTile(TileType tileType, int tileSubType, eng::Object* object, CellPos cellPos, int hp, int colorType)
    : m_tileType(tileType), m_tileSubType(tileSubType), m_colorType(colorType), m_hp(hp), m_cellPos(cellPos),
      m_lastCellPos(cellPos), m_object(object) {
  if (object) {
    m_clickImg = object->getComponent<eng::Image>();
    m_button = object->getComponent<eng::Button>();
    m_animator = object->getComponent<eng::Animator>();
    m_selectEffect = object->find("Select_Tail");
  }
  m_imgIcon = ChildComponent<eng::Image>(object, "img_Tile");
  m_imgEmission = ChildComponent<eng::Image>(object, "img_Emission");
  m_boomEmissionImg = ChildComponent<eng::Image>(object, "Effects/Nearby/game_buff_boom/boom");
  m_labHp = ChildComponent<eng::Text>(object, "lab_Hp");
  Bind();
  MoveToCellCentre();
  // Each kind calls its own OnUpdateTile at the end of its constructor: a virtual call
  // from here would only reach the base.
}

void BaseTile::Bind() {
  eng::Button* button = m_button.get();
  if (!button) return;
  // Clearing first leaves exactly one listener, so a click cannot run the handler twice.
  button->onClick.removeAllListeners();
  // The listener holds a plain pointer to the tile, so the tile must outlive the button's use of
  // it.
  button->onClick.addListener([this] {
    if (m_tileType == TileType::MoveAble) return OnClick();
    // CanDestroy is read at click time and not when binding, because UpdateTile can give the same
    // tile another kind.
    if (auto* barrier = dynamic_cast<BarrierTile*>(this); barrier && barrier->CanDestroy) OnClick();
  });
}

// ---- virtual slots ----

void BaseTile::UpdateCellPos(CellPos pos) {
  m_lastCellPos = m_cellPos;
  m_cellPos = pos;
}

bool BaseTile::DrawLink(CellPos pos) const { return pos.x != kNoCell.x && pos.y != kNoCell.y; }

bool BaseTile::TryDelete(int damage) {
  // The full damage is taken off at once, before OnDelete, so an override of OnDelete sees the
  // reduced value. BarrierTile replaces this with its delayed count-down.
  m_hp -= damage;
  OnDelete();
  return m_hp <= 0;
}

void BaseTile::NormalState() {
  if (eng::Object* marker = m_selectEffect.get()) marker->setActive(false);
  // A tile carrying a skill keeps its glow after it is deselected.
  ShowGlow(HasSkill());
  eng::Object* o = m_object.get();
  if (!o) return;
  // A tile shrunk to nothing is restored at once. Its tweens are killed first, or one still
  // running could overwrite the restored scale.
  if (o->localScale().x == 0) {
    eng::killTweens(o);
    o->setLocalScale({1, 1});
  } else {
    TweenScaleTo({1, 1}, kStateScaleTime);
  }
}

void BaseTile::SelectState() {
  // ChangeState has already stored SELECT by now, so a tile that cannot link still reports that
  // state but gets no highlight.
  if (!CanLinkNow()) return;
  if (m_tileType == TileType::MoveAble) ShowGlow(true);
  PlayLinkAnimation();
  TweenScaleTo({kSelectedScale, kSelectedScale}, kStateScaleTime);
}

void BaseTile::DeleteState() {
  ShowObject(false);
  // The bubble is looked up by m_cellPos, so the tile must still hold its old cell when it enters
  // DELETE.
  boardLinks().BurstBubble(m_cellPos);
}

void BaseTile::PlayLinkAnimation() {
  if (eng::Animator* a = m_animator.get()) a->setTrigger(LINK_ANIMATION_NAME);
}

void BaseTile::PlayDropBackAnimation() {
  if (eng::Animator* a = m_animator.get()) a->setTrigger(DROPBACK_ANIMATION_NAME);
}

void BaseTile::OnClick() {
  const BoardLinks& links = boardLinks();
  const ItemSkill skill = links.ArmedSkill();
  // This booster sends two events: first the tile to delete, then GC_ItemUsed below.
  if (skill == ItemSkill::DeleteOneTile) GameEvents().NotifyEvent(ManagerEventID::TM_DeleteOneTile, this);
  const bool honeyMatters = skill == ItemSkill::DeleteSameColor || skill == ItemSkill::RefreshOneTileSubType;
  // On a honey-covered cell these two boosters stop here, so GC_ItemUsed is not sent and the tap
  // does not count as a use.
  if (honeyMatters && links.Honey(m_cellPos)) return;
  GameEvents().NotifyEvent(ManagerEventID::GC_ItemUsed);
}

// ---- operations ----

void BaseTile::ChangeState(TileState state) {
  m_curState = state;
  switch (state) {
    case TileState::NORMAL: return NormalState();
    case TileState::SELECT: return SelectState();
    case TileState::DELETE: return DeleteState();
    case TileState::DROPING: return DropState();
    default: return;  // NONE, SHADOWED and REMOVE have no handler
  }
}

void BaseTile::UpdateTile(CellPos cellPos, int tileSubType, int hp, int colorType, bool tween) {
  // The cell is written directly and not through UpdateCellPos: a barrier that cannot drop must
  // still accept its new place when reused. m_lastCellPos keeps its earlier value.
  m_cellPos = cellPos;
  m_hp = hp;
  m_tileSubType = tileSubType;
  m_colorType = colorType;
  MoveToCellCentre();
  eng::Object* o = m_object.get();
  if (o) o->setLocalRotation(0);
  if (!tween || !o) return OnUpdateTile();
  // The look changes at scale 0, where the swap cannot be seen. A barrier's capability flags are
  // also refreshed only at that point, 0.15 s after its kind was stored.
  eng::scaleTo(o, 0.f, kSwapScaleTime).ease(eng::Ease::Linear).onComplete([this, ref = o->weak()] {
    OnUpdateTile();
    if (eng::Object* alive = ref.get()) eng::scaleTo(alive, 1.f, kSwapScaleTime).ease(eng::Ease::Linear);
  });
}

void BaseTile::EnableButton(bool enable) {
  if (eng::Button* b = m_button.get()) b->setEnabled(enable);
}

void BaseTile::CanInteractive(bool addGray) {
  eng::Image* icon = m_imgIcon.get();
  if (!icon) return;
  const eng::Color target = addGray ? eng::Color::white() : m_grayColor;
  // The tint can outlast the picture, so both callbacks test this handle instead of keeping the
  // raw pointer.
  eng::Weak<eng::Image> ref = icon;
  eng::tweenColor(
      icon->object(), [ref] { return ref ? ref->color : eng::Color::white(); },
      [ref](eng::Color c) { if (eng::Image* i = ref.get()) i->color = c; }, target, kTintTime);
}

void BaseTile::playAnimation(const std::string& name, bool loop) {
  eng::Image* icon = m_imgIcon.get();
  eng::Animator* a = icon ? icon->object()->getComponent<eng::Animator>() : nullptr;
  if (a && a->hasClip(name)) a->play(name);  // looping is the clip's own setting
}

void BaseTile::SetName(const std::string& name) {
  if (eng::Object* o = m_object.get()) o->setName(name);
}

void BaseTile::ShowObject(bool show) {
  if (eng::Object* o = m_object.get()) o->setActive(show);
}

void BaseTile::SetSprite(eng::Image* image, std::string_view pack, std::string_view prefix, int number) {
  if (!image) return;
  static std::string scratch;  // keeps its capacity: renaming a pooled tile's picture allocates nothing
  // Twelve characters are enough for the longest 32-bit value, a minus sign and ten digits.
  // to_chars adds no terminator, so the end pointer marks the length.
  char digits[12];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
  scratch.assign(pack).append("/").append(prefix).append(digits, end);
  // The view points into the shared buffer, whose text the next call overwrites.
  image->setSprite(std::string_view(scratch));
}

eng::Image* BaseTile::ClickImg() const { return m_clickImg.get(); }
eng::Image* BaseTile::Icon() const { return m_imgIcon.get(); }

// ---- helpers ----

void BaseTile::MoveToCellCentre() {
  if (eng::Object* o = m_object.get()) o->setLocalPosition(MapManager::instance().GetTransformPosition(m_cellPos));
}

void BaseTile::TweenScaleTo(eng::Vec2 scale, float seconds) {
  if (eng::Object* o = m_object.get()) eng::scaleTo(o, scale, seconds);
}

void BaseTile::ShowGlow(bool show) {
  if (eng::Image* glow = m_imgEmission.get()) glow->object()->setActive(show);
}

// The three parts of a fall (to a quarter, to three quarters, to the end; 50 %, 30 % and
// 20 % of the time) as one value tween: the whole step eases linearly (out-cubic for
// barriers) and each part with the tweens' usual out-quad, exactly as a sequence of three
// moves would, without building a sequence per cell of fall.
void BaseTile::PlayFall(bool outCubic) {
  eng::Object* o = m_object.get();
  if (!o) return;
  o->setName(CellName(m_cellPos));
  const eng::Vec2 s = o->localPosition();
  // The target comes from m_cellPos, so the new cell must be stored before the fall starts.
  const eng::Vec2 e = MapManager::instance().GetTransformPosition(m_cellPos);
  const eng::Vec2 h = (s + e) / 2;
  // Consecutive falls speed up: each takes a fixed amount off the previous duration, down to a
  // minimum. Clearing m_continueDrop makes the next fall start again at the normal duration.
  const float d = m_continueDrop ? std::max(m_lastDropTime - Constant::TILE_DROP_DEL_DURATION, Constant::TILE_DROP_MIN_DURATION)
                                 : Constant::TILE_DROP_DURATION;
  m_lastDropTime = d;
  m_continueDrop = true;
  // For a fall from 0 to 8 the midpoint h is 4, which puts the inner points at 2 and 6.
  const FallPath path{s, (h + s) / 2, (e + h) / 2, e};
  eng::tweenValue(0.f, 1.f, d, [ref = o->weak(), path, outCubic](float t) {
        if (eng::Object* alive = ref.get()) alive->setLocalPosition(path.at(outCubic ? eng::evaluate(eng::Ease::OutCubic, t) : t));
      }, o)
      .ease(eng::Ease::Linear)
      .onComplete([this] { ChangeState(TileState::NORMAL); });
}

eng::Vec2 BaseTile::FallPath::at(float t) const {
  auto part = [](eng::Vec2 a, eng::Vec2 b, float from, float to, float t) {
    // Rescales t to 0..1 within its part. On the path 0, 2, 6, 8, t = 0.65 is halfway through the
    // second part; out-quad turns 0.5 into 0.75, giving position 5.
    return eng::Vec2::lerp(a, b, eng::evaluate(eng::Ease::OutQuad, (t - from) / (to - from)));
  };
  // Returning the end point itself lands the tile exactly on its cell, without rounding from the
  // interpolation.
  if (t >= 1.f) return end;
  if (t < 0.5f) return part(start, quarter, 0.f, 0.5f, t);
  if (t < 0.8f) return part(quarter, threeQuarters, 0.5f, 0.8f, t);
  return part(threeQuarters, end, 0.8f, 1.f, t);
}

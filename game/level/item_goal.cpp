/*
 * Writes goal and star state straight into the widgets, skipping any field that is not set.
 * SetGoal() stores the goal's identity and then goes through ShowIcon() and UpdateCount(), the
 * same calls that serve later changes.
 */
#include "game/level/item_goal.hpp"

#include "eng/core/object.hpp"
#include "game/board/tile_pictures.hpp"

void Item_Goal::describe(eng::FieldList<Item_Goal>& f) {
  f.field("m_imgIcon", &Item_Goal::m_imgIcon)
      .field("m_labCount", &Item_Goal::m_labCount)
      .field("m_imgGet", &Item_Goal::m_imgGet)
      .field("m_animator", &Item_Goal::m_animator);
}

void Item_Goal::SetGoal(int category, int type, int count, bool iconVisible) {
  Category = category;
  tileType = type;
  Count = count;
  if (eng::Image* icon = m_imgIcon.get()) {
    const TilePicture pic = GetTileSprite(static_cast<TileType>(category), type, -1);
    // An empty picture name must give an empty sprite name, not a bare "pack/" path.
    icon->setSprite(pic.name.empty() ? std::string() : pic.pack + "/" + pic.name);
  }
  ShowIcon(iconVisible);
  UpdateCount(count);
}

// Resets the data only; picture, text and check mark stay as they were.
void Item_Goal::SetEmpty() {
  Category = 0;
  tileType = -1;
  Count = 0;
}

// Text and check mark hang on the same test: 3 shows "3" without the mark, 0 shows the mark
// without text.
void Item_Goal::UpdateCount(int count) {
  Count = count;
  if (eng::Text* lab = m_labCount.get()) lab->setText(count <= 0 ? std::string() : std::to_string(count));
  if (eng::Image* get = m_imgGet.get()) get->object()->setActive(count <= 0);
}

void Item_Goal::ShowIcon(bool visible) {
  if (eng::Image* icon = m_imgIcon.get()) icon->object()->setActive(visible);
}

void Item_Goal::Play(const char* trigger) {
  if (eng::Animator* a = m_animator.get()) a->setTrigger(trigger);
}

// Falls back to 96 x 96 without an icon, so callers never get a zero size for that reason.
eng::Vec2 Item_Goal::ImageSize() const {
  const eng::Image* icon = m_imgIcon.get();
  return icon ? icon->object()->rectSize() : eng::Vec2{96, 96};
}

// Falls back to the counter's own object when there is no icon.
eng::Object* Item_Goal::IconObject() const {
  const eng::Image* icon = m_imgIcon.get();
  return icon ? icon->object() : object();
}

void SliderStar::describe(eng::FieldList<SliderStar>& f) {
  f.field("fill", &SliderStar::fill).field("effect", &SliderStar::effect);
}

// The threshold is only stored here; lighting the star is left to a later Light(true).
void SliderStar::SetPoint(std::uint32_t threshold) {
  m_scorePoint = threshold;
  Light(false);
}

void SliderStar::Light(bool on) {
  if (eng::Image* f = fill.get()) f->object()->setActive(on);
  if (eng::Object* e = effect.get()) e->setActive(on);
}

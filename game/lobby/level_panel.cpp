/*
 * Fills the level map and answers its taps. Show() gives the table a row count and a callback; for
 * each row the table asks for, OnGetItemByIndex() works out the level numbers and hands them
 * through the row to its items, with 0 standing for an empty slot. Rows and items are reused, so a
 * refill has to overwrite whatever the last level left behind. Items take the current level and
 * stars from saved data both when drawn and when tapped.
 */
#include "game/lobby/level_panel.hpp"

#include <any>
#include <cmath>
#include <string>

#include "eng/core/clock.hpp"
#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/text.hpp"
#include "game/core/event_ids.hpp"
#include "game/config/language_manager.hpp"
#include "game/data/data_manager.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/wnd_start.hpp"
#include "game/lobby/main_ui.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/ui/table_view.hpp"
#include "game/ui/tip_param.hpp"
#include "game/ui/ui_manager.hpp"

int LevelMapCount() { return GameController::instance().LevelCountDisplay; }

// ---- LevelPanel_Row ----

void LevelPanel_Row::describe(eng::FieldList<LevelPanel_Row>& f) { f.field("m_levelItem", &LevelPanel_Row::m_levelItem); }

void LevelPanel_Row::UpdateData(const std::vector<int>& level) {
  for (std::size_t i = 0; i < m_levelItem.size(); ++i) {
    LevelPanel_Item* item = m_levelItem[i].get();
    if (!item) continue;
    const bool used = i < level.size();
    // The slot is switched on before its item is filled, because UpdateData(0) switches it off
    // again. In the other order empty slots would reappear.
    item->object()->setActive(used);
    if (used) item->UpdateData(level[i]);
  }
}

// ---- LevelPanel_Item ----

void LevelPanel_Item::describe(eng::FieldList<LevelPanel_Item>& f) {
  f.field("labLevel", &LevelPanel_Item::labLevel)
      .field("starParent", &LevelPanel_Item::starParent)
      .field("star", &LevelPanel_Item::star)
      .field("lockMask", &LevelPanel_Item::lockMask)
      .field("currentMark", &LevelPanel_Item::currentMark)
      .field("lockedText", &LevelPanel_Item::lockedText)
      .field("lockedOutline", &LevelPanel_Item::lockedOutline);
}

void LevelPanel_Item::awake() {
  // Keeps the label's own colours before UpdateData() can overwrite them, so an item that showed a
  // locked level can return to its open look.
  if (eng::Text* t = labLevel.get()) openText_ = t->color, openOutline_ = t->outlineColor();
  eng::Button* b = object()->getComponent<eng::Button>();
  if (!b) return;
  // The listener holds a weak handle, so a click that comes after the item has gone does nothing.
  eng::Weak<LevelPanel_Item> self(this);
  b->onClick.addListener([self] {
    if (LevelPanel_Item* item = self.get()) item->OnClick();
  });
}

void LevelPanel_Item::UpdateData(int level) {
  if (level == 0) {
    object()->setActive(false);
    return;
  }
  const int current = LobbyCurrentLevel();
  // The current level itself is open: with current 7, level 6 is plain, 7 wears the ring and 8 is
  // locked. Each part below is set for both outcomes because the item may have shown another level
  // before.
  const bool locked = level > current;
  m_level = level;
  if (eng::Text* t = labLevel.get()) {
    t->setText(std::to_string(level));
    t->color = locked ? lockedText : openText_;
    t->setOutline(locked ? lockedOutline : openOutline_, t->outlineWidth());
  }
  if (eng::Object* lock = lockMask.get()) lock->setActive(locked);
  if (eng::Object* ring = currentMark.get()) ring->setActive(level == current);
  if (eng::Object* stars = starParent.get()) stars->setActive(!locked);
  const int s = DataManager::instance().levelInfo.QueryLevelStarInfo(level);
  object()->setName("Level_" + std::to_string(level) + "_" + std::to_string(s));
  // Star k lights from k + 1 stars upward, so a result of 2 shows star[0] and star[1] and hides
  // star[2].
  for (std::size_t k = 0; k < star.size(); ++k)
    if (eng::Object* o = star[k].get()) o->setActive(s >= int(k) + 1);
}

// The ring swells and settles on the unscaled clock, so it pulses the same in any frame rate.
void LevelPanel_Item::update(float) {
  eng::Object* ring = currentMark.get();
  if (!ring || !ring->activeSelf()) return;
  // One full sine turn per kPulseSeconds: the scale is 1.06 after 0.3 s, back to 1 at 0.6 s and
  // 0.94 at 0.9 s. The phase comes from the shared clock and not from a counter in the item, so
  // reusing an item does not restart the pulse.
  const double phase = eng::clock().unscaledTime() / kPulseSeconds * 2 * 3.14159265358979;
  const float k = 1.f + 0.06f * float(std::sin(phase));
  ring->setLocalScale({k, k});
}

void LevelPanel_Item::OnClick() {
  AudioManager::instance().PlaySound(1);
  // The lock is judged against the current level at the moment of the tap, not the one the item
  // was drawn with.
  if (m_level > LobbyCurrentLevel()) {
    Dat_TipParam tip;
    tip.tipType = TipType::Center;
    tip.content = LanguageManager::instance().GetText(20003);
    UIManager::instance().UIevents.NotifyEvent(UIEventID::ShowTip, tip);
    return;
  }
  const int stars = DataManager::instance().levelInfo.QueryLevelStarInfo(m_level);
  UIManager::instance().LoadUI("wndstart", Dat_UI_Param(std::any(Start_Param{m_level, stars})));
}

// ---- LevelPanel ----

void LevelPanel::describe(eng::FieldList<LevelPanel>& f) {
  f.field("btnClose", &LevelPanel::btnClose)
      .field("tableView", &LevelPanel::tableView)
      .field("contentParent", &LevelPanel::contentParent)
      .field("labStarCount", &LevelPanel::labStarCount);
}

void LevelPanel::awake() {
  eng::Weak<LevelPanel> self(this);
  if (eng::Button* close = btnClose.get())
    close->onClick.addListener([self] {
      if (LevelPanel* p = self.get()) p->Hide();
    });
  // Subscribed once for the panel's whole life, not per Show(), and paired with the removal in
  // onDestroy().
  if (UIManager::HasInstance()) UIManager::instance().UIevents.AddEvent(UIEventID::OnClickLevel, this, &LevelPanel::Hide);
  if (eng::Text* t = labStarCount.get()) t->setText("");
}

void LevelPanel::onDestroy() {
  // The bus holds a plain pointer to this panel, so it must be taken off before the panel goes.
  // The manager may already be gone at shutdown, hence the test.
  if (UIManager::HasInstance()) UIManager::instance().UIevents.RemoveEvent(UIEventID::OnClickLevel, this, &LevelPanel::Hide);
}

void LevelPanel::Hide() {
  AudioManager::instance().PlaySound(1);
  object()->setActive(false);
}

void LevelPanel::Show() {
  const int n = LevelMapCount();
  if (eng::Object* content = contentParent.get())
    for (std::size_t i = 0; i < content->childCount(); ++i) eng::Object::destroy(content->child(i));
  object()->setActive(true);
  const int stars = DataManager::instance().levelInfo.QueryGetStarCount(n);
  if (eng::Text* t = labStarCount.get()) t->setText(std::to_string(stars) + "/" + std::to_string(n * 3));
  // Rounds up in integers: 12 levels give 16 / 5 = 3 rows, 10 give 14 / 5 = 2, and none give 0.
  const int rows = (n + ONE_ROW_LEVEL_COUNT - 1) / ONE_ROW_LEVEL_COUNT;
  if (TableView* table = tableView.get())
    table->Init(rows, [this](int index, TableCell& cell, int uid) { OnGetItemByIndex(index, cell, uid); });
}

void LevelPanel::OnGetItemByIndex(int index, TableCell& cell, int) {
  LevelPanel_Row* row = nullptr;
  // The row component is looked up once per cell and then kept in it as a weak handle. If that row
  // has since been destroyed, the handle is empty and the lookup runs again.
  if (eng::Weak<LevelPanel_Row>* kept = cell.Get<eng::Weak<LevelPanel_Row>>("Row")) row = kept->get();
  if (!row) {
    eng::Object* o = cell.obj.get();
    row = o ? o->getComponent<LevelPanel_Row>() : nullptr;
    if (!row) return;
    cell.Set("Row", eng::Weak<LevelPanel_Row>(row));
  }
  const int n = LevelMapCount();
  // Starts as all zeros, so slots past the last level stay empty: with 12 levels, row 2 holds 11,
  // 12, 0, 0, 0. The list keeps its full length, which makes a reused row clear its old slots.
  std::vector<int> levels(ONE_ROW_LEVEL_COUNT, 0);
  for (int i = 0; i < ONE_ROW_LEVEL_COUNT; ++i) {
    const int level = index * ONE_ROW_LEVEL_COUNT + i + 1;
    if (level > n) break;
    levels[i] = level;
  }
  row->UpdateData(levels);
}

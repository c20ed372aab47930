/*
 * A request passes the click timer, takes a parked line or clones itemBase, and starts a tween
 * whose end hands the line back to mIdleItems through OnComplete. Lines run independently of each
 * other, and OnUpdate has to run each frame for the timer to let the next request in.
 */
#include "game/ui/toast.hpp"

#include "eng/core/clock.hpp"
#include "eng/core/object.hpp"
#include "eng/core/template.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/text.hpp"
#include "game/presentation/tween_manager.hpp"

void ToastItem::describe(eng::FieldList<ToastItem>& f) {
  f.field("mText", &ToastItem::mText).field("mGroup", &ToastItem::mGroup);
}

void ToastItem::Show(const std::string& content, float time) {
  eng::Object* line = object();
  line->setLocalPosition({0, 0});
  if (eng::Text* t = mText.get()) t->setText(content);
  if (eng::CanvasGroup* g = mGroup.get()) g->alpha = 1;
  line->setActive(true);
  // The tween may outlive the line, so its callback holds a weak handle and does nothing once the
  // line is gone.
  eng::Weak<ToastItem> self(this);
  TweenManager::instance()
      .SetTween(line)
      .DOLocalMoveY(Toast::kRise, time)
      .DoCanvasFade(0, time + 0.3f)
      .SetEase(eng::Ease::InCubic)
      .OnComplete([self] {
        ToastItem* item = self.get();
        if (!item) return;
        // The line is hidden before OnComplete parks it, so lines in mIdleItems are inactive until
        // GetOneItem activates them again.
        item->object()->setActive(false);
        if (item->OnComplete) item->OnComplete(item);
      });
}

void Toast::describe(eng::FieldList<Toast>& f) {
  f.inherit<BaseUI>().field("itemBase", &Toast::itemBase);
}

void Toast::OnInitData(const Dat_UI_Param*) { mIdleItems.clear(); }

void Toast::OnUpdate() {
  if (mClickTimer > 0) mClickTimer -= eng::clock().deltaTime();
}

bool Toast::ShowToast(const std::string& content) {
  if (mClickTimer > 0) return false;
  // The timer restarts before a line is sought, so the wait applies even when none can be made.
  mClickTimer = mClickTime;
  ToastItem* item = GetOneItem();
  if (!item) return false;
  item->Show(content, 1);
  return true;
}

ToastItem* Toast::GetOneItem() {
  ToastItem* item = nullptr;
  while (!item && !mIdleItems.empty()) {
    item = mIdleItems.back().get();
    mIdleItems.pop_back();
  }
  if (!item) {
    const ToastItem* base = itemBase.get();
    if (!base) return nullptr;
    eng::Object* copy = eng::clone(*base->object(), object());
    item = copy ? copy->getComponent<ToastItem>() : nullptr;
    if (!item) return nullptr;
  }
  item->object()->setActive(true);
  item->OnComplete = [this](ToastItem* line) { OnItemShowOver(line); };
  return item;
}

void Toast::OnItemShowOver(ToastItem* item) { mIdleItems.push_back(item); }

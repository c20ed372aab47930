/*
 * Moves the lobby between pages by animating a scrollbar value. Drags and menu clicks both set
 * targetValue and end in Scroll(), which locks input, runs the tween and updates the menu;
 * SnapEnded() then unlocks and reports a changed page. saveValue has two roles: the value at the
 * start of a drag, and the animated value while the lock is on.
 */
#include "game/lobby/lobby_scroll.hpp"

#include <algorithm>
#include <cmath>

#include "eng/core/clock.hpp"
#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "game/lobby/lobby_menu.hpp"

// ---- LobbyScrollRect ----

void LobbyScrollRect::onBeginDrag(eng::PointerEventData& e) {
  // The engine's handling comes first, so listeners see the scroll view with its drag state
  // already updated.
  eng::ScrollRect::onBeginDrag(e);
  OnBeginDragCallbak.invoke();
}

void LobbyScrollRect::onEndDrag(eng::PointerEventData& e) {
  eng::ScrollRect::onEndDrag(e);
  OnEndDragCallback.invoke();
}

// ---- LobbyScrollControl ----

void LobbyScrollControl::describe(eng::FieldList<LobbyScrollControl>& f) {
  f.field("menu", &LobbyScrollControl::menu)
      .field("scrollrect", &LobbyScrollControl::scrollrect)
      .field("scrollbar", &LobbyScrollControl::scrollbar)
      .field("smoothTime", &LobbyScrollControl::smoothTime);
}

void LobbyScrollControl::awake() {
  eng::Weak<LobbyScrollControl> self(this);
  if (LobbyMenu* m = menu.get())
    m->OnItemClick.addListener([self](int value) {
      if (LobbyScrollControl* c = self.get()) c->OnItemClick(value);
    });
  if (LobbyScrollRect* s = scrollrect.get()) {
    s->OnBeginDragCallbak.addListener([self] {
      if (LobbyScrollControl* c = self.get()) c->OnBeginDrag();
    });
    s->OnEndDragCallback.addListener([self] {
      if (LobbyScrollControl* c = self.get()) c->OnEndDrag();
    });
  }
  scrollEase = eng::Ease::OutCubic;
  lockScroll = false;
}

float LobbyScrollControl::ScrollValue() const {
  eng::Scrollbar* bar = scrollbar.get();
  return bar ? bar->value() : 0.f;
}

// The scroll view would otherwise follow the finger while the snap runs.
void LobbyScrollControl::update(float) {
  if (!lockScroll) return;
  if (eng::Scrollbar* bar = scrollbar.get()) bar->setValue(saveValue);
}

void LobbyScrollControl::OnBeginDrag() {
  if (lockScroll) return;
  touchBeginTime = eng::clock().unscaledTime();
  saveValue = ScrollValue();
}

// Example: a drag from 0.5 to 0.56 moves 0.06, under the 0.12 threshold. Done in 0.1 s it is a
// flick and the target goes from 0.5 to 1; done in 0.4 s the target stays and the pager returns to
// 0.5.
void LobbyScrollControl::OnEndDrag() {
  if (lockScroll) return;
  const float now = ScrollValue();
  const float moved = std::fabs(saveValue - now);
  const bool flick = touchBeginTime + kFlickSeconds > eng::clock().unscaledTime() && moved > kFlickMinMove;
  if (moved > kPageThreshold || flick) {
    if (saveValue < now) targetValue = std::min(targetValue + 0.5f, 1.f);
    else targetValue = std::max(targetValue - 0.5f, 0.f);
  }
  Scroll();
}

void LobbyScrollControl::OnItemClick(int value) {
  switch (value) {
    case 0: targetValue = 0; break;
    case 1: targetValue = 0.5f; break;
    case 2: targetValue = 1; break;
    default: eng::log::error("输入错误"); break;
  }
  Scroll();
}

// Starts from the current value, so a snap interrupted by another continues from where it stands.
void LobbyScrollControl::Scroll() {
  lockScroll = true;
  saveValue = ScrollValue();
  eng::Scrollbar* bar = scrollbar.get();
  // The tween is tied to the scrollbar's object, or to this one without a scrollbar; killTweens
  // needs the same owner to find the previous snap.
  eng::Object* owner = bar ? bar->object() : object();
  eng::killTweens(owner);
  eng::Weak<LobbyScrollControl> self(this);
  snap_ = eng::tweenValue(saveValue, targetValue, smoothTime,
                          [self](float v) {
                            LobbyScrollControl* c = self.get();
                            if (!c) return;
                            c->saveValue = v;
                            if (eng::Scrollbar* b = c->scrollbar.get()) b->setValue(v);
                          },
                          owner)
              .ease(scrollEase)
              .onComplete([self] {
                if (LobbyScrollControl* c = self.get()) c->SnapEnded();
              });
  // After a drag this switches a new toggle on, which comes back through OnItemClick() and calls
  // Scroll() once more. The inner call replaces the tween just started, and its own SelectItem
  // finds the toggle on and goes no further.
  if (LobbyMenu* m = menu.get()) m->SelectItem(int(GetLobbyPage(targetValue)));
}

void LobbyScrollControl::SnapEnded() {
  // Unlocked before the event, so a listener can start another snap without this call clearing its
  // lock.
  lockScroll = false;
  const LobbyPageType page = GetLobbyPage(targetValue);
  if (page == currentPage) return;
  currentPage = page;
  OnPageChanged.invoke(page);
}

LobbyPageType LobbyScrollControl::GetLobbyPage(float value) const {
  // An exact comparison works because the marker lies far outside the 0 to 1 range.
  if (value == kPresentValue) value = ScrollValue();
  if (value < 0.375f) return LobbyPageType::Shop;
  if (value > 0.625f) return LobbyPageType::Rank;
  return LobbyPageType::Main;
}

// The lobby pager: a horizontal scroll view of three full-width pages that always comes
// to rest exactly on a page.
//
//   control->OnPageChanged.addListener([](LobbyPageType p) { ... });   // after a snap
//   control->OnItemClick(2);    // snap to the rank page (what the bottom menu asks)
//
// Snapping (values of the pager's scrollbar, page i at i / 2):
// - a drag ends: it changes the page when it moved the value by more than 0.12, or when
//   it was a flick (ended less than 0.2 s after it began, moved more than 0.005); the
//   target moves half a step in the drag's direction, kept within 0..1. Otherwise the
//   pager snaps back to the old target.
// - Scroll(): animates the value from where it is to the target over smoothTime seconds
//   (out-cubic) and selects the target's menu item at once. While it runs (LockScroll)
//   drags are ignored and the animated value is forced onto the scrollbar every frame.
//   When it ends, a target on a page other than currentPage raises OnPageChanged.
// Times are the unscaled game clock (fixed 1/60 s frames headless).
// The scroll view should not fling (inertia off): the snap owns the motion after a drag.
// Not supported: pagers of other than three pages, vertical pagers.
#pragma once
#include <limits>

#include "eng/core/ease.hpp"
#include "eng/core/tween.hpp"
#include "eng/ui/scroll_rect.hpp"
#include "game/lobby/lobby_page.hpp"

class LobbyMenu;

// The pager's scroll view: the engine's, with the two callbacks LobbyScrollControl hears,
// invoked after the scroll view's own begin-drag and end-drag handling.
class LobbyScrollRect : public eng::ScrollRect {
 public:
  eng::UiEvent<> OnBeginDragCallbak;
  eng::UiEvent<> OnEndDragCallback;
  void onBeginDrag(eng::PointerEventData& e) override;
  void onEndDrag(eng::PointerEventData& e) override;
  static void describe(eng::FieldList<LobbyScrollRect>& f) { f.inherit<eng::ScrollRect>(); }
};

class LobbyScrollControl : public eng::Component {
 public:
  static constexpr float kPageThreshold = 0.12f;   // value moved by a drag that turns the page
  static constexpr float kFlickSeconds = 0.2f;
  static constexpr float kFlickMinMove = 0.005f;
  static constexpr float kPresentValue = std::numeric_limits<float>::lowest();  // GetLobbyPage: "now"

  eng::UiEvent<LobbyPageType> OnPageChanged;
  eng::Weak<LobbyMenu> menu;
  eng::Weak<LobbyScrollRect> scrollrect;
  eng::Weak<eng::Scrollbar> scrollbar;
  eng::Ease scrollEase = eng::Ease::OutCubic;
  float smoothTime = 0.5f;     // seconds
  float targetValue = 0;
  float saveValue = 0;
  double touchBeginTime = -1e9;  // unscaled clock seconds of the last drag's start
  LobbyPageType currentPage = LobbyPageType::Shop;

  static void describe(eng::FieldList<LobbyScrollControl>& f);

  bool LockScroll() const { return lockScroll; }
  void OnBeginDrag();
  void OnEndDrag();
  void OnItemClick(int value);   // 0, 1, 2; anything else logs "输入错误" and snaps back
  void Scroll();
  // Page of a pager value (< 0.375 shop, > 0.625 rank, else main); kPresentValue reads the scrollbar.
  LobbyPageType GetLobbyPage(float value) const;
  float ScrollValue() const;   // the scrollbar's value, 0 without one

 protected:
  void awake() override;
  void update(float dt) override;

 private:
  void SnapEnded();
  bool lockScroll = false;
  eng::TweenHandle snap_;
};

/*
 * Opening a window pushes the active one onto mHideWnds through HideCurWnd; closing pops the stack
 * through TakeLastHidden and hands the result to MakeActive. The stack holds weak handles, so a
 * covered window destroyed elsewhere is skipped when its turn comes.
 */
#include "game/ui/wnd_layer.hpp"

#include "eng/core/object.hpp"
#include "eng/core/tween.hpp"
#include "eng/ui/button.hpp"
#include "game/ui/base_ui.hpp"

void WndLayer::describe(eng::FieldList<WndLayer>& f) { f.field("mMask", &WndLayer::mMask); }

void WndLayer::Init() {
  mHideWnds.clear();
  if (eng::Button* mask = mMask.get()) {
    // Old listeners go first, so that a second Init does not leave two of them and make one tap
    // close two windows.
    mask->onClick.removeAllListeners();
    mask->onClick.addListener([this] { RemoveCurUI(); });
  }
}

// ---- opening ----

void WndLayer::LoadUI(const TUIConfig& config, const Dat_UI_Param* param) {
  BaseUI* active = mActiveWnd.get();
  if (active && active->uiConfig.ID == config.ID) return;
  const int idx = GetHideIdx(config.ID);
  if (idx < 0) {
    LoadNewWnd(config, param);
    return;
  }
  BaseUI* found = mHideWnds[idx].get();
  // HideCurWnd appends at the end, so idx still points at the found window. With A, B covered and
  // C active, opening A gives idx 0; the list grows to A, B, C and the erase leaves B, C.
  HideCurWnd();
  mHideWnds.erase(mHideWnds.begin() + idx);
  found->Active();
  found->object()->setAsLastSibling();
  mActiveWnd = found;
}

void WndLayer::LoadNewWnd(const TUIConfig& config, const Dat_UI_Param* param) {
  ShowMask(true);
  HideCurWnd();
  BaseUI* wnd = LoadOneUI(config);
  // The former active window was covered just above, so a failed build brings it back; with
  // nothing covered, the mask is hidden again.
  if (!wnd) {
    if (mHideWnds.empty()) ShowMask(false);
    else MakeActive(TakeLastHidden());
    return;
  }
  mActiveWnd = wnd;
  wnd->Init(config, param);
  SetMaskClickable(config.UIMask == 0);
  ShowAni(wnd);
}

void WndLayer::ShowAni(BaseUI* window) {
  eng::Object* o = window->object();
  // The scale is read after the window's Init, so a scale set there is the one the pop ends at. A
  // rest scale of 1 starts at 0.8.
  const eng::Vec2 rest = o->localScale();
  o->setLocalScale(rest * kPopFrom);
  eng::scaleTo(o, rest, kPopSeconds).ease(eng::Ease::OutBack).unscaled();
}

void WndLayer::HideCurWnd() {
  BaseUI* active = mActiveWnd.get();
  if (!active) return;
  active->object()->setAsFirstSibling();
  active->Hide();
  mHideWnds.push_back(active);
  mActiveWnd.reset();
}

int WndLayer::GetHideIdx(const std::string& id) const {
  for (int i = int(mHideWnds.size()) - 1; i >= 0; --i)
    if (BaseUI* w = mHideWnds[i].get(); w && w->uiConfig.ID == id) return i;
  return -1;
}

// ---- closing ----

void WndLayer::RemoveCurUI() {
  if (BaseUI* active = mActiveWnd.get()) {
    // The handle is cleared first, so the window no longer counts as active while its Remove runs.
    mActiveWnd.reset();
    active->Remove();
  }
  if (BaseUI* next = TakeLastHidden()) MakeActive(next);
  else ShowMask(false);
}

void WndLayer::RemoveUI(const TUIConfig& config) {
  BaseUI* active = mActiveWnd.get();
  if (active && active->uiConfig.ID == config.ID) {
    RemoveCurUI();
    return;
  }
  const int idx = GetHideIdx(config.ID);
  if (idx < 0) return;
  BaseUI* covered = mHideWnds[idx].get();
  mHideWnds.erase(mHideWnds.begin() + idx);
  covered->Remove();
}

// Each pass removes the active window and brings back the one it covered, so windows go from the
// newest to the oldest, and a covered one becomes active for a moment before it goes.
void WndLayer::RemoveAllWnd() {
  while (mActiveWnd.get()) RemoveCurUI();
}

BaseUI* WndLayer::TakeLastHidden() {
  while (!mHideWnds.empty()) {
    BaseUI* w = mHideWnds.back().get();
    mHideWnds.pop_back();
    if (w) return w;
  }
  return nullptr;
}

void WndLayer::MakeActive(BaseUI* window) {
  mActiveWnd = window;
  window->Active();
  window->object()->setAsLastSibling();
  SetMaskClickable(window->uiConfig.UIMask == 0);
}

// ---- mask ----

void WndLayer::ShowMask(bool shown) {
  if (eng::Button* mask = mMask.get()) mask->object()->setActive(shown);
}

void WndLayer::SetMaskClickable(bool clickable) {
  if (eng::Button* mask = mMask.get()) mask->interactable = clickable;
}

bool WndLayer::MaskShown() const {
  eng::Button* mask = mMask.get();
  return mask && mask->object()->activeSelf();
}

bool WndLayer::MaskClickable() const {
  eng::Button* mask = mMask.get();
  return mask && mask->interactable;
}

// ComponentUI: a part of a window placed on the window's template and listed in its
// BaseUI::mComponents. It receives the window's life-cycle calls right after the
// window's own hook, in list order:
//   OnInit, OnInitAsset, OnInitData(param), OnInitView, OnInitEvent, OnActive
//   ... OnUpdate each frame, OnActive/OnHide as the window is uncovered/covered,
//   OnRemove when the window is removed (OnHide is not called then).
// Listeners, packs and clicks a part registers belong to its window and are released
// with it. WidgetUI is the root component of a sub-template loaded into a window at run
// time (BaseUI::LoadWidget); it only gets OnInit.
#pragma once
#include <functional>
#include <string>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "game/core/event_listener.hpp"
#include "game/ui/ui_types.hpp"

namespace eng {
class Button;
}
class BaseUI;

// What ComponentUI and WidgetUI share: the owning window and the services forwarded to it.
class WindowPart : public eng::Component {
 public:
  eng::Weak<BaseUI> m_BaseUI;

  void Init(BaseUI* baseUI);  // stores the window, then OnInit()
  virtual void OnInit() {}

  void AddEventListenner(int eventId, const EventListener& callBack);
  template <class C, class... P>
  void AddEventListenner(int eventId, C* owner, void (C::*method)(P...)) {
    AddEventListenner(eventId, EventListener::Method(owner, method));
  }
  void RegAssetBundle(const std::string& bundleName);
  void AddClick(eng::Button* button, std::function<void()> callback, int soundId);
};

class ComponentUI : public WindowPart {
 public:
  virtual void OnInitAsset() {}
  virtual void OnInitData() {}
  virtual void OnInitData(const Dat_UI_Param* param) {}  // the form the window calls
  virtual void OnInitView() {}
  virtual void OnInitEvent() {}
  virtual void OnUpdate() {}
  virtual void OnRemove() {}
  virtual void OnActive() {}
  virtual void OnHide() {}
};

class WidgetUI : public WindowPart {};

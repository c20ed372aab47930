// BaseUI: the root component of a window template. Windows derive from it and override
// the hooks they need. The layers drive the life cycle (see ui_manager.hpp):
//
//   Init(config, param): record the template pack; parts' Init (OnInit); then for each of
//     OnInitAsset, OnInitData(param), OnInitView, OnInitEvent the window's hook and then
//     each part's, in mComponents order; then Active().
//   Active(): OnActive, parts' OnActive, show the object.   Hide(): OnHide, parts', hide.
//   Remove(): release listeners (newest first) and packs (in order), OnHide, OnRemove,
//     parts' OnRemove, destroy the object.
//   Every frame while the object is active: OnUpdate, then parts' OnUpdate.
//
// Listeners added with AddEventListenner (on the interface bus) and packs added with
// RegAssetBundle are released by Remove(), also those a part registered.
// Back (back_key.hpp): a window of the window layer takes it and closes where a tap on the
// mask would (UIMask 0); a window that wants Back to do more overrides OnBack.
// Not supported: reopening a removed window (the layer builds a new one).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/object.hpp"
#include "eng/core/registry.hpp"
#include "game/config/table_rows.hpp"
#include "game/core/dat_event.hpp"
#include "game/ui/back_key.hpp"
#include "game/ui/component_ui.hpp"
#include "game/ui/ui_types.hpp"

namespace eng {
class Button;
}

class BaseUI : public eng::Component, public BackReceiver {
 public:
  TUIConfig uiConfig;
  std::vector<std::unique_ptr<Dat_Event>> mCachedEvents;  // one per listener added
  std::vector<std::string> mLoadedBundles;
  std::vector<eng::Weak<ComponentUI>> mComponents;  // set on the template

  static void describe(eng::FieldList<BaseUI>& f);

  // ---- life cycle (called by the layers) ----
  void Init(const TUIConfig& config, const Dat_UI_Param* param);
  void Active();
  void Hide();
  void Remove();

  // ---- hooks ----
  virtual void OnInitAsset() {}
  virtual void OnInitData(const Dat_UI_Param* param) {}
  virtual void OnInitView() {}
  virtual void OnInitEvent() {}
  virtual void OnUpdate() {}
  virtual void OnRemove() {}
  virtual void OnActive() {}
  virtual void OnHide() {}
  bool OnBack() override;

  // ---- services ----
  void AddEventListenner(int eventId, const EventListener& callBack);  // interface bus
  template <class C, class... P>
  void AddEventListenner(int eventId, C* owner, void (C::*method)(P...)) {
    AddEventListenner(eventId, EventListener::Method(owner, method));
  }
  // Records a listener of `type` arguments (0-4) added to the interface bus.
  void RegEvent(int eventId, const EventListener& callBack, int type);
  void RegAssetBundle(const std::string& bundleName);  // loads it; released on Remove
  // Replaces every click listener of the button by: play `soundId`, then `callback`.
  void AddClick(eng::Button* button, std::function<void()> callback, int soundId);
  void RemoveSelf();
  // A sub-template of `bundle` (already loaded, not recorded) under this window, or null.
  template <class T>
  T* LoadWidget(const std::string& bundle, const std::string& asset) {
    eng::Object* o = LoadWidgetObject(bundle, asset);
    T* widget = o ? o->getComponent<T>() : nullptr;
    if (widget) widget->Init(this);
    return widget;
  }
  template <class T>
  T* LoadTip(const std::string& ID) { return dynamic_cast<T*>(LoadTipUI(ID)); }
  BaseUI* LoadTipUI(const std::string& ID);  // UIManager::LoadTipUI

 protected:
  void update(float dt) override;
  void onDestroy() override;

 private:
  eng::Object* LoadWidgetObject(const std::string& bundle, const std::string& asset);
  template <class F>
  void EachPart(F f) {
    for (auto& part : mComponents)
      if (ComponentUI* c = part.get()) f(*c);
  }
  void RemoveEvents();
  void RemoveBundles();
};

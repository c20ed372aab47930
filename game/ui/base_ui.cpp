/*
 * Runs a window from set-up to destruction and passes its life-cycle calls on to its parts. Packs
 * and listeners are noted in mLoadedBundles and mCachedEvents as they are acquired, and Remove
 * works through those two lists to release them. Parts are held weakly, so one that has been
 * destroyed is skipped.
 */
#include "game/ui/base_ui.hpp"

#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/core/asset_access.hpp"
#include "game/ui/ui_manager.hpp"

void BaseUI::describe(eng::FieldList<BaseUI>& f) { f.field("mComponents", &BaseUI::mComponents); }

// ---- life cycle ----

void BaseUI::Init(const TUIConfig& config, const Dat_UI_Param* param) {
  // LoadOneUI has already loaded this pack, so it is only recorded; RegAssetBundle would load it a
  // second time.
  mLoadedBundles.push_back(config.AssetBundle);
  uiConfig = config;
  // Parts get their window before any other hook runs, because the services they call are
  // forwarded through it.
  EachPart([this](ComponentUI& c) { c.Init(this); });
  OnInitAsset();
  EachPart([](ComponentUI& c) { c.OnInitAsset(); });
  OnInitData(param);
  EachPart([param](ComponentUI& c) { c.OnInitData(param); });
  OnInitView();
  EachPart([](ComponentUI& c) { c.OnInitView(); });
  OnInitEvent();
  EachPart([](ComponentUI& c) { c.OnInitEvent(); });
  Active();
}

void BaseUI::Active() {
  OnActive();
  EachPart([](ComponentUI& c) { c.OnActive(); });
  object()->setActive(true);
}

void BaseUI::Hide() {
  OnHide();
  EachPart([](ComponentUI& c) { c.OnHide(); });
  object()->setActive(false);
}

void BaseUI::Remove() {
  // Listeners go before the hooks, so bus events raised in OnHide or OnRemove no longer reach
  // them.
  RemoveEvents();
  RemoveBundles();
  OnHide();
  OnRemove();
  EachPart([](ComponentUI& c) { c.OnRemove(); });
  eng::Object::destroy(object());
}

void BaseUI::update(float) {
  OnUpdate();
  EachPart([](ComponentUI& c) { c.OnUpdate(); });
}

// Windows of the other layers (the lobby scene, toasts) let Back pass to what they show.
bool BaseUI::OnBack() {
  if (uiConfig.Type != 2) return false;
  // Type 2 with UIMask 0 closes; type 2 with UIMask 1 stays open, yet Back is still consumed.
  if (uiConfig.UIMask == 0) RemoveSelf();
  return true;
}

// ---- services ----

void BaseUI::AddEventListenner(int eventId, const EventListener& callBack) {
  // The argument count is kept as eventType because RemoveEvents must hand it back to
  // RemoveDelegate.
  RegEvent(eventId, callBack, callBack.ArgCount());
  UIManager::instance().UIevents.AddEvent(eventId, callBack);
}

void BaseUI::RegEvent(int eventId, const EventListener& callBack, int type) {
  std::unique_ptr<Dat_Event> rec = Dat_Event::GetPooled();
  rec->eventBase = &UIManager::instance().UIevents;
  rec->eventId = eventId;
  rec->callBack = callBack;
  rec->eventType = type;
  mCachedEvents.push_back(std::move(rec));
}

void BaseUI::RegAssetBundle(const std::string& bundleName) {
  mLoadedBundles.push_back(bundleName);
  GetAssetAccess().LoadAssetBundle(bundleName);
}

void BaseUI::AddClick(eng::Button* button, std::function<void()> callback, int soundId) {
  if (!button) return;
  button->onClick.removeAllListeners();
  // With an empty callback the button still plays its sound.
  button->onClick.addListener([callback = std::move(callback), soundId] {
    AudioManager::instance().PlaySound(soundId);
    if (callback) callback();
  });
}

void BaseUI::RemoveSelf() { UIManager::instance().RemoveUI(uiConfig.ID); }

BaseUI* BaseUI::LoadTipUI(const std::string& ID) { return UIManager::instance().LoadTipUI(ID); }

eng::Object* BaseUI::LoadWidgetObject(const std::string& bundle, const std::string& asset) {
  return GetAssetAccess().LoadTemplate(bundle, asset, object());
}

void BaseUI::RemoveEvents() {
  for (auto it = mCachedEvents.rbegin(); it != mCachedEvents.rend(); ++it) {
    Dat_Event& rec = **it;
    // The bus is told before the record is disposed, since rec refers to that record.
    rec.eventBase->RemoveDelegate(rec.eventType, rec.eventId, rec.callBack);
    Dat_Event::Dispose(std::move(*it));
  }
  mCachedEvents.clear();
}

// A window destroyed without Remove() (the whole scene going) still lets go of its
// listeners, unless the bus is going too.
void BaseUI::onDestroy() {
  // RemoveEvents empties the list, so the loop below finds records only when UIManager is gone;
  // their bus pointer is then left unused.
  if (UIManager::HasInstance()) RemoveEvents();
  for (auto& rec : mCachedEvents) Dat_Event::Dispose(std::move(rec));
  mCachedEvents.clear();
}

void BaseUI::RemoveBundles() {
  // One unload per entry: a pack recorded by both Init and RegAssetBundle was loaded twice and is
  // unloaded twice.
  for (const std::string& name : mLoadedBundles) GetAssetAccess().UnLoadAssetBundle(name);
  mLoadedBundles.clear();
}

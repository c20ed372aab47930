/*
 * Passes a part's requests on to the window given to Init, so its listeners and packs land in that
 * window's release lists. Before Init, or once the window is gone, requests are silently dropped.
 */
#include "game/ui/component_ui.hpp"

#include "game/ui/base_ui.hpp"

void WindowPart::Init(BaseUI* baseUI) {
  m_BaseUI = baseUI;
  OnInit();
}

void WindowPart::AddEventListenner(int eventId, const EventListener& callBack) {
  if (BaseUI* w = m_BaseUI.get()) w->AddEventListenner(eventId, callBack);
}

void WindowPart::RegAssetBundle(const std::string& bundleName) {
  if (BaseUI* w = m_BaseUI.get()) w->RegAssetBundle(bundleName);
}

void WindowPart::AddClick(eng::Button* button, std::function<void()> callback, int soundId) {
  if (BaseUI* w = m_BaseUI.get()) w->AddClick(button, std::move(callback), soundId);
}

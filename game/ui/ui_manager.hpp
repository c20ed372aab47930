// UIManager: opens and closes windows by identifier. The identifier's row in the
// configuration's window table (UIConifg) names the layer (1 scene, 2 window, 3 tip),
// the pack and template, and the row's behaviour (Cache, UICanvas, UIMask); see
// sce_layer.hpp, wnd_layer.hpp, tip_layer.hpp for each layer's rules and base_ui.hpp for
// a window's life cycle. All interface events travel on UIevents.
//
//   UIManager::instance().LoadUI("wndstart", Dat_UI_Param(std::any(Start_Param{5, 1})));
//   UIManager::instance().RemoveUI("wndstart");
//   UIManager::Toast("Not enough gold");
//
// An identifier missing from the table is logged as an error and nothing is opened or
// removed. Removing a scene or a tip by identifier does nothing.
// Main thread only.
#pragma once
#include <map>
#include <string>

#include "eng/core/handle.hpp"
#include "game/core/event_buses.hpp"
#include "game/core/single_manager.hpp"
#include "game/ui/base_layer.hpp"
#include "game/ui/ui_types.hpp"

class BaseUI;
class SceLayer;
class WndLayer;
class TipLayer;

class UIManager : public SingleManager<UIManager> {
 public:
  UIEvent& UIevents = UiEvents();  // the interface bus (event_buses.hpp)
  std::map<int, eng::Weak<BaseLayer>> mUILayer;

  void Init() override;  // the three layers of the start scene's GameRoot
  void InitUI(SceLayer* scene, WndLayer* window, TipLayer* tip);

  void LoadUI(const std::string& ID) { LoadUI(ID, nullptr); }
  void LoadUI(const std::string& ID, const Dat_UI_Param* param);
  void LoadUI(const std::string& ID, const Dat_UI_Param& param) { LoadUI(ID, &param); }
  template <class T>
  T* LoadTip(const std::string& ID) { return dynamic_cast<T*>(LoadTipUI(ID)); }
  BaseUI* LoadTipUI(const std::string& ID);  // null (logged) when the row is not a tip
  void RemoveUI(const std::string& ID);
  void RemoveCurScene();
  void RemoveAllWnd();

  static bool Toast(const std::string& content);  // the "toast" tip's ShowToast: false when not shown

  SceLayer* Scene() const;
  WndLayer* Windows() const;
  TipLayer* Tips() const;

 private:
  const TUIConfig* Row(const std::string& ID) const;  // null, logged, when missing
  BaseLayer* Layer(int type) const;
};

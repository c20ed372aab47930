/*
 * Turns a window identifier into a call on a layer: Row finds the configuration row, Layer maps
 * the row's Type to a layer, and the row is passed on to it. Init or InitUI must come first, since
 * until then mUILayer is empty and these calls do nothing. Layers are held weakly, so a destroyed
 * layer is treated like one that was not set.
 */
#include "game/ui/ui_manager.hpp"

#include "eng/core/log.hpp"
#include "eng/core/object.hpp"
#include "game/core/game_root.hpp"
#include "game/config/config_manager.hpp"
#include "game/ui/sce_layer.hpp"
#include "game/ui/tip_layer.hpp"
#include "game/ui/toast.hpp"
#include "game/ui/wnd_layer.hpp"

namespace {

// Gives null both when the holder object is gone and when it carries no L; InitUI then stores an
// empty handle for that layer.
template <class L>
L* LayerOn(const eng::Weak<eng::Object>& holder) {
  eng::Object* o = holder.get();
  return o ? o->getComponent<L>() : nullptr;
}

}  // namespace

void UIManager::Init() {
  GameRoot* root = GameRoot::instance();
  if (!root) {
    eng::log::error("UIManager.Init: the scene has no GameRoot");
    return;
  }
  InitUI(LayerOn<SceLayer>(root->mSceneLayer), LayerOn<WndLayer>(root->mWndLayer), LayerOn<TipLayer>(root->mTipLayer));
}

void UIManager::InitUI(SceLayer* scene, WndLayer* window, TipLayer* tip) {
  mUILayer.clear();
  mUILayer[sceLayer] = scene;
  mUILayer[wndLayer] = window;
  mUILayer[tipLayer] = tip;
}

const TUIConfig* UIManager::Row(const std::string& ID) const {
  const TUIConfig* row = ConfigManager::instance().UIConifg.find(ID);
  if (!row) eng::log::error("no window row for id " + ID);
  return row;
}

BaseLayer* UIManager::Layer(int type) const {
  auto it = mUILayer.find(type);
  return it == mUILayer.end() ? nullptr : it->second.get();
}

void UIManager::LoadUI(const std::string& ID, const Dat_UI_Param* param) {
  const TUIConfig* row = Row(ID);
  if (!row) return;
  if (BaseLayer* layer = Layer(row->Type)) layer->LoadUI(*row, param);
}

BaseUI* UIManager::LoadTipUI(const std::string& ID) {
  const TUIConfig* row = Row(ID);
  if (!row) return nullptr;
  // The type is checked before the tip layer is touched, so a row of Type 1 or 2 builds nothing
  // here.
  if (row->Type != tipLayer) {
    eng::log::error("加载非tips:" + ID);
    return nullptr;
  }
  TipLayer* tips = Tips();
  return tips ? tips->LoadTipUI(*row) : nullptr;
}

void UIManager::RemoveUI(const std::string& ID) {
  const TUIConfig* row = Row(ID);
  if (!row) return;
  if (BaseLayer* layer = Layer(row->Type)) layer->RemoveUI(*row);
}

void UIManager::RemoveCurScene() {
  if (SceLayer* s = Scene()) s->RemoveCurUI();
}

void UIManager::RemoveAllWnd() {
  if (WndLayer* w = Windows()) w->RemoveAllWnd();
}

// Inside this class plain Toast means this function, so the window class is written with a leading
// ::. The result is also false when the row is missing, is not a tip or builds something other
// than a Toast.
bool UIManager::Toast(const std::string& content) {
  ::Toast* toast = instance().LoadTip<::Toast>("toast");
  return toast && toast->ShowToast(content);
}

// These casts are not checked at run time: they rely on InitUI storing under each number a layer
// of the matching type. A null layer stays null.
SceLayer* UIManager::Scene() const { return static_cast<SceLayer*>(Layer(sceLayer)); }
WndLayer* UIManager::Windows() const { return static_cast<WndLayer*>(Layer(wndLayer)); }
TipLayer* UIManager::Tips() const { return static_cast<TipLayer*>(Layer(tipLayer)); }

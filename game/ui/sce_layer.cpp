/*
 * Swaps the scene on show: the current one is hidden into mCachedUI or removed, then the next is
 * taken from that cache or built. Loading the current cacheable ID again therefore hides and
 * reactivates the same object.
 */
#include "game/ui/sce_layer.hpp"

#include "eng/core/object.hpp"
#include "game/config/constant.hpp"
#include "game/ui/base_ui.hpp"
#include "game/ui/ui_manager.hpp"

void SceLayer::describe(eng::FieldList<SceLayer>& f) {
  f.field("mUICanvas", &SceLayer::mUICanvas).field("mGameCanvas", &SceLayer::mGameCanvas);
}

void SceLayer::LoadUI(const TUIConfig& config, const Dat_UI_Param* param) {
  RemoveCurScene();
  if (config.Cache == Constant::UI_CACHE_YES) {
    auto it = mCachedUI.find(config.ID);
    if (it != mCachedUI.end()) {
      BaseUI* cached = it->second.get();
      // The entry is dropped even when its object has died; a new scene is then built below.
      mCachedUI.erase(it);
      if (cached) {
        mCurSceneUI = cached;
        cached->Active();
        return;
      }
    }
  }
  eng::Object* parent = config.UICanvas != 0 ? mGameCanvas.get() : mUICanvas.get();
  BaseUI* scene = LoadOneUI(config, parent);
  if (!scene) return;
  // Set before Init, so hooks run from there already see this scene as current.
  mCurSceneUI = scene;
  scene->Init(config, param);
}

void SceLayer::RemoveCurScene() {
  BaseUI* cur = mCurSceneUI.get();
  if (!cur) return;
  UIManager::instance().RemoveAllWnd();
  if (cur->uiConfig.Cache == Constant::UI_CACHE_YES) {
    cur->Hide();
    mCachedUI[cur->uiConfig.ID] = cur;
  } else {
    cur->Remove();
  }
  mCurSceneUI.reset();
}

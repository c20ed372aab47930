// SceLayer: the scene layer. Exactly one full-screen scene on show at a time (the lobby
// is one). Replacing or removing the current scene first closes every window; a scene
// whose row has Cache = UI_CACHE_YES is then hidden and kept for reuse, others are
// removed. A cached scene comes back through Active() only: no parameter, no new Init.
#pragma once
#include <map>
#include <string>

#include "eng/core/handle.hpp"
#include "game/ui/base_layer.hpp"

namespace eng {
class Object;
}

class SceLayer : public BaseLayer {
 public:
  eng::Weak<eng::Object> mUICanvas;    // parent of ordinary scenes (set in the scene)
  eng::Weak<eng::Object> mGameCanvas;  // parent of scenes whose row has UICanvas != 0
  eng::Weak<BaseUI> mCurSceneUI;
  std::map<std::string, eng::Weak<BaseUI>> mCachedUI;

  static void describe(eng::FieldList<SceLayer>& f);
  eng::Object* GetUICanvas() const { return mUICanvas.get(); }

  void LoadUI(const TUIConfig& config, const Dat_UI_Param* param) override;
  void RemoveCurUI() { RemoveCurScene(); }
  void RemoveCurScene();
};

// TipLayer: overlays such as the toast window. Each tip is built (and initialised) on its
// first request and kept for the life of the layer; every request draws it above the
// other tips. The layer never hides, removes or re-initialises a tip.
#pragma once
#include <map>
#include <string>

#include "eng/core/handle.hpp"
#include "game/ui/base_layer.hpp"
#include "game/ui/base_ui.hpp"

class TipLayer : public BaseLayer {
 public:
  std::map<std::string, eng::Weak<BaseUI>> mTips;

  template <class T>
  T* LoadTip(const TUIConfig& config) { return dynamic_cast<T*>(LoadTipUI(config)); }
  BaseUI* LoadTipUI(const TUIConfig& config);
};

/*
 * Keeps one live tip per config ID, rebuilding it if its object has died, and moves it last among
 * its siblings on each successful call.
 */
#include "game/ui/tip_layer.hpp"

#include "eng/core/object.hpp"

BaseUI* TipLayer::LoadTipUI(const TUIConfig& config) {
  BaseUI* tip = nullptr;
  if (auto it = mTips.find(config.ID); it != mTips.end()) tip = it->second.get();
  if (!tip) {
    tip = LoadOneUI(config);
    if (!tip) return nullptr;
    tip->Init(config, nullptr);
    mTips[config.ID] = tip;
  }
  tip->object()->setAsLastSibling();
  return tip;
}

/*
 * Finds or adds the node's TweenUtil and resets it, so a new chain starts without the last one's
 * state.
 */
#include "game/presentation/tween_manager.hpp"

#include <cassert>

#include "eng/core/object.hpp"

TweenUtil& TweenManager::SetTween(eng::Object* node) {
  assert(node && "SetTween needs a node");
  TweenUtil* util = node->getComponent<TweenUtil>();
  if (!util) util = node->addComponent<TweenUtil>();
  util->Reset();
  return *util;
}

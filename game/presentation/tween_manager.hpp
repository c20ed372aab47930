// TweenManager: hands out the tween builder of a scene node.
//   TweenManager::instance().SetTween(node).DoScale(1.5f, 1.5f, 1.5f, 0.2f).OnComplete(...);
// Stateless: the builders live on their nodes.
#pragma once
#include "game/core/singleton.hpp"
#include "game/presentation/tween_util.hpp"

namespace eng {
class Object;
}

class TweenManager : public SingleTon<TweenManager> {
 public:
  // The node's builder (added on first use), reset: no sequence, no last tween.
  TweenUtil& SetTween(eng::Object* node);
};

// GameRoot: the first scene's root component. It hands the managers the camera object
// and the three interface layers, which the scene template sets:
//   {"type": "GameRoot", "mSceneLayer": "SceneLayer", "mUICanvas": "SceneLayer/UICanvas",
//    "mWndLayer": "WndLayer", "mTipLayer": "TipLayer", "mMainCamera": "Camera"}
// instance() is the most recently created GameRoot that is still alive (null otherwise).
#pragma once
#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/object.hpp"
#include "eng/core/registry.hpp"

class GameRoot : public eng::Component {
 public:
  static GameRoot* instance() { return instance_.get(); }

  eng::Weak<eng::Object> mMainCamera;
  eng::Weak<eng::Object> mSceneLayer;  // layer 1
  eng::Weak<eng::Object> mUICanvas;    // the scene layer's interface canvas (parent of the game display)
  eng::Weak<eng::Object> mWndLayer;    // layer 2
  eng::Weak<eng::Object> mTipLayer;    // layer 3

  static void describe(eng::FieldList<GameRoot>& f) {
    f.field("mMainCamera", &GameRoot::mMainCamera)
        .field("mSceneLayer", &GameRoot::mSceneLayer)
        .field("mUICanvas", &GameRoot::mUICanvas)
        .field("mWndLayer", &GameRoot::mWndLayer)
        .field("mTipLayer", &GameRoot::mTipLayer);
  }

 protected:
  void awake() override { instance_ = eng::Weak<GameRoot>(this); }

 private:
  static inline eng::Weak<GameRoot> instance_;
};

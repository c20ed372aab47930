// AdvertWindow: the full-screen window of the house advert on the tip layer. It follows
// the advert network's provider each frame: while an advert plays it shows the creative
// (one of our own levels or features, chosen by the provider), a count-down of the seconds
// left and the close button "btnAdClose"; once the advert has closed it is gone.
//
//   AdvertWindow::Mount(GameRoot::instance()->mTipLayer.get());   // start-up
//
// The close button is live from the first frame; on a rewarded video closed before the
// count-down has ended no reward is granted (the provider's rule). The window covers the
// whole screen and takes every tap, so nothing below can be pressed while it shows. Like a
// phone's own advert it lies above everything the game draws, the tutorial's mask
// included (its own canvas, kSortingOrder), and Back closes it as its close button does.
// Layout (names, for taps and dumps): "AdvertWindow/Panel/Creative", ".../Caption",
// ".../Countdown", ".../btnAdClose".
#pragma once
#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/object.hpp"

namespace eng {
class Text;
}

class AdvertWindow : public eng::Component {
 public:
  static AdvertWindow* Mount(eng::Object* tipLayer);  // null when there is no layer
  // Above every layer of the game (scene 1, windows 2, tips 3, the tutorial's overlay 4).
  static constexpr int kSortingOrder = 10;

 protected:
  void update(float dt) override;

 private:
  void Open(int creative, bool rewarded);
  void CloseView();
  void ShowSeconds(float secondsLeft, bool rewarded);

  eng::Weak<eng::Object> view_;
  eng::Weak<eng::Text> countdown_;
  int lastShown_ = -1;
};

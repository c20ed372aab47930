// Back (Escape, a phone's back key): the topmost shown part of the interface that answers
// Back takes it, the way a phone's back button closes what the player sees on top.
//
//   PressBack(sceneRoot);   // the app calls this once per Back key
//
// The walk goes from what is drawn last to what is drawn first (canvases from the highest
// sortingOrder down; inside one, later siblings before earlier ones, children before their
// parent), over active objects only, and offers Back
// to each enabled BackReceiver it meets until one takes it. Windows (BaseUI) are receivers;
// panels that are not windows carry a BackKey naming the button Back presses (the pause
// panel's Continue, a map's close button), or naming none, so that Back stops there and
// does nothing (a result panel that must be answered with its own buttons).
// Not supported: more than one receiver answering the same key; a held key repeating.
#pragma once
#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/button.hpp"

class BackReceiver {
 public:
  virtual ~BackReceiver() = default;
  // True when Back was taken (also when it changed nothing); false passes it beneath.
  virtual bool OnBack() = 0;
};

// A panel's answer to Back: a click on `button` as a finger's would (nothing while the
// button is not interactable); without a button Back is taken and nothing happens.
class BackKey : public eng::Component, public BackReceiver {
 public:
  eng::Weak<eng::Button> button;
  static void describe(eng::FieldList<BackKey>& f) { f.field("button", &BackKey::button); }
  bool OnBack() override;
};

// Offers Back down from the top of `root` (see above); false when nothing took it.
bool PressBack(eng::Object* root);

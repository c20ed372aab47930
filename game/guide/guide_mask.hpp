// GuideMask: the tutorial's dark mask with up to four holes. It sits on the mask object
// beside an Image with the holes material ("holes": true) and an EventPermeate: every
// image cut out is added to the pass-through list, so pointer input over a hole reaches
// it (or, in link mode, the board's input).
//
//   mask->targets = {a, b};  mask->ShowTarget(1.1f);   // two holes, 10 % larger than a and b
//   mask->Clear();                                      // no holes, nothing passes through
//
// Hole i is the material vector "_center<i>" = (centre x, centre y, half width, half
// height) in the local units of the mask's canvas; zero is no hole. At most four holes:
// targets past the fourth are not cut.
#pragma once
#include <vector>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/object.hpp"
#include "eng/core/registry.hpp"
#include "eng/ui/image.hpp"

class GuideMask : public eng::Component {
 public:
  std::vector<eng::Weak<eng::Image>> targets;  // the images cut out now

  void ShowTarget(float expand);
  void SetOneTarget(eng::Image* target, int idx, float expand);
  void AddEventTarget(eng::Object* obj);
  void Clear();
  // A world position as a local point of `canvas` (world units when there is none).
  static eng::Vec2 WordToCanvasPos(const eng::Object* canvas, eng::Vec2 world);
  eng::Vec4 Hole(int idx) const;  // "_center<idx>"

  static void describe(eng::FieldList<GuideMask>&) {}

 protected:
  void awake() override;

 private:
  eng::Image* MaskImage() const;
};

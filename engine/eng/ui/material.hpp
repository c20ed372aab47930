// eng::ImageMaterial: what an Image draws with besides its sprite and colour. Two kinds:
//
//   Holes    the "mask with holes" of the tutorial and booster overlays: the image's
//            colour covers its whole rectangle except up to four rectangular holes, and
//            pointer rays pass through the holes. Hole i is the vector "_center<i>" =
//            (centre x, centre y, half width, half height) in the local units of the
//            image's canvas object; a zero vector is no hole. With `feather` > 0 the
//            darkness fades in over that many canvas units outside each hole's edge
//            (rounded at the corners); rays still pass exactly the hole rectangles.
//   Outline  the tile outline: the sprite is drawn a second time, enlarged by
//            outlineScale and tinted outlineColor, behind itself.
//
//   img->material().kind = ImageMaterial::Holes;
//   img->material().setVector("_center0", {cx, cy, hw, hh});
//
// Not supported: shaders, other named parameters (setVector refuses them), holes in a
// rotated canvas (holes are axis-aligned in canvas space).
#pragma once
#include <array>
#include <string_view>

#include "eng/core/math.hpp"

namespace eng {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

class ImageMaterial {
 public:
  enum Kind { Default, Holes, Outline };
  static constexpr int kMaxHoles = 4;

  Kind kind = Default;
  Color outlineColor = Color::white();
  float outlineScale = 1.12f;
  float feather = 0;  // Holes: soft edge width in canvas units, 0 = hard edges

  // "_center0".."_center3"; false (and nothing changed) for any other name.
  bool setVector(std::string_view name, Vec4 value);
  Vec4 getVector(std::string_view name) const;  // zero for unknown names
  void setHole(int index, Vec4 value) { if (index >= 0 && index < kMaxHoles) holes_[index] = value; }
  Vec4 hole(int index) const { return index >= 0 && index < kMaxHoles ? holes_[index] : Vec4{}; }
  void clearHoles() { holes_ = {}; }
  // Is canvas-local point p inside one of the non-zero holes?
  bool inHole(Vec2 p) const;

 private:
  static int holeIndex(std::string_view name);
  std::array<Vec4, kMaxHoles> holes_{};
};

}  // namespace eng

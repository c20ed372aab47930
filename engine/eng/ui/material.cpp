/*
 * Keeps an image's hole rectangles and tests points against them; the setter and getter share one
 * name parser, so both accept the same names.
 */
#include "eng/ui/material.hpp"

#include <cmath>

namespace eng {

int ImageMaterial::holeIndex(std::string_view name) {
  constexpr std::string_view prefix = "_center";
  // The exact length check refuses "_center12"; for "_center2" the last character gives '2' - '0'
  // = 2.
  if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return -1;
  const int i = name.back() - '0';
  return i >= 0 && i < kMaxHoles ? i : -1;
}

bool ImageMaterial::setVector(std::string_view name, Vec4 value) {
  const int i = holeIndex(name);
  if (i < 0) return false;
  holes_[i] = value;
  return true;
}

Vec4 ImageMaterial::getVector(std::string_view name) const {
  const int i = holeIndex(name);
  return i < 0 ? Vec4{} : holes_[i];
}

bool ImageMaterial::inHole(Vec2 p) const {
  for (const Vec4& h : holes_) {
    if (h == Vec4{}) continue;
    if (std::abs(p.x - h.x) <= h.z && std::abs(p.y - h.y) <= h.w) return true;
  }
  return false;
}

}  // namespace eng

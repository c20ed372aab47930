// Finding the interface objects a script names, and where to touch them.
//
//   "Play"               every active object named "Play"
//   "WndStart/Btn/Play"  every active object named "WndStart" whose child path "Btn/Play"
//                        leads to an active object (that object is the match)
// Matches come in depth-first order over the scene's roots; inactive subtrees are skipped.
// Not supported: wildcards, indices for same-named siblings.
#pragma once
#include <string_view>
#include <vector>

#include "eng/core/math.hpp"

namespace eng {
class EventSystem;
class Object;
}  // namespace eng

void FindActiveObjects(std::string_view target, std::vector<eng::Object*>& out);
// The world (canvas) centre of an object's rectangle; its position for a plain object.
eng::Vec2 ObjectCentre(const eng::Object& object);
// The topmost object a touch at `at` would hit, or null.
eng::Object* TopHit(eng::EventSystem& events, eng::Vec2 at);
// Inside the visible screen: the whole design canvas is shown, the rest of the output is
// letterbox, so a finger never touches a canvas point outside it.
bool OnScreen(eng::Vec2 at);
// The nearest Mask or RectMask2D on `object` or above it (up to its canvas) whose
// rectangle leaves `at` out, so the object is not drawn there; null when none does.
const eng::Object* ClippedAt(const eng::Object& object, eng::Vec2 at);
// A touch on `hit` counts as a touch on `target`: the same object, one inside it, or one
// of its ancestors (a label without a hit area inside its button).
bool TouchReaches(const eng::Object* hit, const eng::Object* target);

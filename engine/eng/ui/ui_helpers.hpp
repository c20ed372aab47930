// Helpers the game, the tests and the automation runner share.
//
// Coordinates: canvas units are world units (the canvases are overlays at the canvas
// origin), so "screen point to local point in a rectangle" is the inverse of the object's
// world matrix. findByPath walks names: "Lobby/Main/BtnStart" is the root "Lobby" (or, when
// no root has that name, the first object named "Lobby" anywhere), then its child path.
// clickObject presses and releases the pointer at the centre of the object's rectangle
// through the current EventSystem: what is hit there gets the events, exactly as a tap.
// Not supported: paths through objects with "/" in their names, index suffixes for
// siblings of the same name (the first match wins).
#pragma once
#include <string_view>

#include "eng/core/math.hpp"

namespace eng {

class Object;
class EventSystem;

Vec2 screenToLocal(const Object* rectObject, Vec2 canvasPos);   // canvas units -> the object's local space
Vec2 localToCanvas(const Object* object, Vec2 local);           // the object's local space -> canvas units
Vec2 rectCenterOnCanvas(const Object* object);                  // centre of its rectangle, canvas units
Object* findByPath(std::string_view path);                      // null when any step is missing
// Down then up at the object's centre; true when the press landed on the object or one of
// its descendants (false: something on top took it, no event system, or a null object).
bool clickObject(Object* object, EventSystem* events = nullptr, int pointerId = 0);

}  // namespace eng

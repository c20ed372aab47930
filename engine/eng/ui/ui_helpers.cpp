/*
 * Converts points between an object's local space and the canvas, finds objects by slash-separated
 * path, and clicks an object by injecting pointer input at the centre of its rectangle.
 */
#include "eng/ui/ui_helpers.hpp"

#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "eng/ui/event_system.hpp"

namespace eng {

Vec2 screenToLocal(const Object* o, Vec2 p) { return o ? o->worldToLocal(p) : p; }
Vec2 localToCanvas(const Object* o, Vec2 local) { return o ? o->localToWorld(local) : local; }

Vec2 rectCenterOnCanvas(const Object* o) {
  const Rect r = o->localRect();
  return o->localToWorld({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

Object* findByPath(std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  auto below = [&](Object* o) -> Object* { return !o ? nullptr : rest.empty() ? o : o->find(rest); };
  // A root with the right name but without the rest of the path does not end the search, as a
  // later root may share the name.
  for (std::size_t i = 0; i < scene().rootCount(); ++i) {
    Object* r = scene().root(i);
    if (r->isDestroyed() || r->name() != first) continue;
    if (Object* hit = below(r)) return hit;
  }
  return below(Object::findAnywhere(first));
}

bool clickObject(Object* o, EventSystem* events, int pointerId) {
  if (!events) events = EventSystem::current();
  if (!o || !events || o->isDestroyed()) return false;
  const Vec2 at = rectCenterOnCanvas(o);
  events->inject({PointerInput::Down, pointerId, at});
  const Object* hit = events->pointer(pointerId)->rawPointerPress();
  events->inject({PointerInput::Up, pointerId, at});
  // Something else covering the centre takes the press and makes this false, although both Down
  // and Up have been sent.
  return hit && (hit == o || hit->isChildOf(o));
}

}  // namespace eng

/*
 * Resolves a script's object name to live scene objects and works out whether a touch at a point
 * would land on them. The name search walks the active scene tree; the geometry helpers then give
 * the point to touch, what lies on top there and what would clip it.
 */
#include "game/automation/object_lookup.hpp"

#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "eng/platform/canvas.hpp"
#include "eng/ui/event_system.hpp"
#include "eng/ui/ui_behaviour.hpp"

namespace {

void Collect(eng::Object* o, std::string_view first, std::string_view rest, std::vector<eng::Object*>& out) {
  if (o->isDestroyed() || !o->activeInHierarchy()) return;
  if (o->name() == first) {
    // A name match does not end the walk: the children are searched even when the rest of the path
    // fails here, so an outer "List" without the path does not hide an inner "List" that has it.
    eng::Object* match = rest.empty() ? o : o->find(rest);
    if (match && match->activeInHierarchy()) out.push_back(match);
  }
  for (std::size_t i = 0; i < o->childCount(); ++i) Collect(o->child(i), first, rest, out);
}

}  // namespace

void FindActiveObjects(std::string_view target, std::vector<eng::Object*>& out) {
  out.clear();
  const std::size_t slash = target.find('/');
  // Without a slash, find gives npos and substr takes the whole text. A target such as "/Play" has
  // an empty first part and matches nothing.
  const std::string_view first = target.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : target.substr(slash + 1);
  if (first.empty()) return;
  for (std::size_t i = 0; i < eng::scene().rootCount(); ++i) Collect(eng::scene().root(i), first, rest, out);
}

eng::Vec2 ObjectCentre(const eng::Object& object) {
  const eng::Rect r = object.localRect();
  return object.localToWorld({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

eng::Object* TopHit(eng::EventSystem& events, eng::Vec2 at) {
  // Shared by all calls and refilled by each raycastAll, so only the object pointer leaves this
  // function, never a reference into the list.
  static std::vector<eng::RaycastResult> hits;  // kept for its capacity
  events.raycastAll(at, hits);
  return hits.empty() ? nullptr : hits.front().object;
}

bool TouchReaches(const eng::Object* hit, const eng::Object* target) {
  return hit && (hit == target || hit->isChildOf(target) || target->isChildOf(hit));
}

bool OnScreen(eng::Vec2 at) {
  return eng::Rect{-eng::kCanvasWidth * 0.5f, -eng::kCanvasHeight * 0.5f, eng::kCanvasWidth, eng::kCanvasHeight}
      .contains(at);
}

const eng::Object* ClippedAt(const eng::Object& object, eng::Vec2 at) {
  using eng::UiBehaviour;
  for (const eng::Object* o = &object; o; o = o->parent()) {
    bool canvas = false;
    for (eng::Component* c : o->components()) {
      const UiBehaviour* u = eng::asUi(c, UiBehaviour::kClips | UiBehaviour::kCanvas);
      if (!u) continue;
      if ((u->roles() & UiBehaviour::kClips) && !o->containsWorldPoint(at)) return o;
      canvas = canvas || (u->roles() & UiBehaviour::kCanvas);
    }
    // Tested after the component loop, so a mask on the canvas object itself still counts,
    // whatever the order of its components.
    if (canvas) break;  // masks outside a canvas do not clip what it draws
  }
  return nullptr;
}

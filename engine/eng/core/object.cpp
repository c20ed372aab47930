// Object life, hierarchy, lookup, activity and components. The transform and the
// interface rectangle are in object_transform.cpp.
#include "eng/core/object.hpp"

#include <algorithm>

#include "eng/core/log.hpp"
#include "eng/core/scene.hpp"
#include "eng/core/timer.hpp"
#include "eng/core/tween.hpp"

namespace eng {

Object::Object(std::string name) : name_(std::move(name)) {}

// Frees the whole subtree but does not unlink this object from siblings(); whoever deletes it must
// do that.
Object::~Object() {
  for (Component* c : components_) delete c;
  for (Object* o : children_) delete o;
}

Object* Object::create(std::string name, Object* parent) {
  if (parent && parent->destroyed_) {
    log::warning("Object \"" + name + "\" not created under destroyed \"" + parent->path() + "\"; made a root");
    parent = nullptr;
  }
  Object* o = new Object(std::move(name));
  o->parent_ = parent;
  // parent_ has to be set first, since siblings() picks the list from it.
  o->siblings().push_back(o);
  o->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
  o->relayout();
  return o;
}

void Object::destroy(Object* object) {
  if (!object || object->destroyed_) return;
  // Marking comes first because refreshActive() reads destroyed_ to conclude that the subtree is
  // now inactive. An object that was already inactive gets no second round of hooks.
  object->markDestroyed();
  object->refreshActive();  // onDisable down the subtree; stops routines
  scene().queueDestroy(object);
}

void Object::markDestroyed() {
  destroyed_ = true;
  revokeHandle();
  for (Component* c : components_) {
    c->destroyed_ = true;
    c->revokeHandle();
  }
  detail::cancelTimers(this);
  killTweens(this, false);
  // A child destroyed earlier had its own subtree marked then, so it is skipped.
  for (Object* child : children_)
    if (!child->destroyed_) child->markDestroyed();
}

std::vector<Object*>& Object::siblings() { return parent_ ? parent_->children_ : scene().roots_; }

std::string Object::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

// ---- lookup ----

Object* Object::find(std::string_view childPath) const {
  // Takes one path part per turn: "a/b" gives part "a" and leaves "b". Each level settles on the
  // first live child of that name and never backtracks to a later namesake. An empty path returns
  // this object.
  const Object* at = this;
  while (at && !childPath.empty()) {
    std::size_t slash = childPath.find('/');
    std::string_view part = childPath.substr(0, slash);
    childPath = slash == std::string_view::npos ? std::string_view() : childPath.substr(slash + 1);
    const Object* next = nullptr;
    for (const Object* c : at->children_)
      if (!c->destroyed_ && c->name_ == part) { next = c; break; }
    at = next;
  }
  return const_cast<Object*>(at);
}

// A child is tested before its descendants, and its whole subtree before the next sibling.
Object* Object::findDeep(std::string_view name) const {
  for (Object* c : children_) {
    if (c->destroyed_) continue;
    if (c->name_ == name) return c;
    if (Object* found = c->findDeep(name)) return found;
  }
  return nullptr;
}

Object* Object::findRoot(std::string_view name) {
  for (Object* r : scene().roots_)
    if (!r->destroyed_ && r->name_ == name) return r;
  return nullptr;
}

Object* Object::findAnywhere(std::string_view name) {
  for (Object* r : scene().roots_) {
    if (r->destroyed_) continue;
    if (r->name_ == name) return r;
    if (Object* found = r->findDeep(name)) return found;
  }
  return nullptr;
}

// ---- hierarchy ----

bool Object::isChildOf(const Object* ancestor) const {
  for (const Object* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

void Object::setParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (destroyed_) return;
  if (parent && (parent->destroyed_ || parent == this || parent->isChildOf(this))) {
    log::warning("Object \"" + path() + "\" cannot move under \"" + parent->path() + "\"");
    return;
  }
  // Read before the move, because afterwards these would be derived through the new parent.
  Vec2 worldPos = position(), worldScl = worldScale();
  float worldRot = rotation();
  std::vector<Object*>& old = siblings();
  old.erase(std::find(old.begin(), old.end(), this));
  parent_ = parent;
  siblings().push_back(this);
  if (worldPositionStays) {
    Vec2 ps = parent ? parent->worldScale() : Vec2{1, 1};
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5. A zero parent scale cannot
    // be divided out, so that axis becomes 0.
    localScale_ = {ps.x != 0 ? worldScl.x / ps.x : 0, ps.y != 0 ? worldScl.y / ps.y : 0};
    localRotation_ = worldRot - (parent ? parent->rotation() : 0);
    // Refits the size to the new parent but places the object by its old anchoredPosition;
    // setPosition() then restores the world point and rewrites anchoredPosition to match.
    relayout();
    setPosition(worldPos);
  } else {
    relayout();
  }
  markTransformDirty();
  // Comes last so that enable and disable hooks see the final parent and position.
  refreshActive();
}

int Object::siblingIndex() const {
  const std::vector<Object*>& s = const_cast<Object*>(this)->siblings();
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Object::setSiblingIndex(int index) {
  std::vector<Object*>& s = siblings();
  int count = static_cast<int>(s.size());
  index = std::clamp(index, 0, count - 1);
  int from = siblingIndex();
  if (from == index) return;
  // The index is the final place, counted after removal: moving A to 2 in A, B, C leaves B, C, and
  // inserting at 2 gives B, C, A.
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, this);
}

void Object::setAsLastSibling() { setSiblingIndex(static_cast<int>(siblings().size()) - 1); }

// ---- activity ----

void Object::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  refreshActive();
}

void Object::refreshActive() {
  bool now = !destroyed_ && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // Children depend on this object only through activeInHierarchy_, so an unchanged value ends the
  // walk here. It is stored before the loops because children and hooks read it.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Indexed loops: hooks may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    // Routines stop before the component learns that it is disabled.
    if (!now) detail::stopRoutines(c);
    c->refreshEnabledState();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive();
}

// ---- components ----

Component* Object::addComponent(Component* created) {
  if (created) attach(created);
  return created;
}

void Object::attach(Component* c) {
  c->object_ = this;
  components_.push_back(c);
  if (destroyed_) {  // stays inert; freed with its object
    c->destroyed_ = true;
    c->revokeHandle();
    return;
  }
  // The component is already linked to its object by now, so code run from wake() can reach it.
  scene().wake(c);
}

void Object::removeComponent(Component* component) {
  // Null and components of other objects are ignored.
  if (component && component->object_ == this) component->destroy();
}

}  // namespace eng

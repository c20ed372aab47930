// eng::Object: the scene object. A name, a parent, ordered children, an active flag,
// a 2D transform, an interface rectangle and components.
//
// Ownership: objects are owned by their parent, or by the scene when they have none.
// Create with Object::create, end with Object::destroy; never delete one. Hold a
// Weak<Object> (obj->weak()) for any reference that may outlive the object.
//
// Destruction is deferred: destroy() deactivates the subtree (onDisable fires), makes its
// handles read null, stops its routines, timers and tweens, and queues it; onDestroy runs
// and memory is freed in the end-of-frame sweep. Until then a destroyed child still counts
// in childCount()/child(i) (so "for each child: destroy" loops work), but find(),
// findDeep(), getComponent*() and the lookups skip destroyed objects and components.
//
// Transform: local position (canvas units), local scale, local rotation (degrees,
// counter-clockwise). World values are derived through the parent chain and cached; a
// change marks the subtree dirty and the matrices are rebuilt lazily on read.
// worldScale() is the product of local scales up the chain (rotation ignored), which is
// exact for the unrotated interface trees and for uniform scales.
//
// Interface rectangle (Unity's RectTransform, y up): anchorMin/anchorMax (fractions of
// the parent's rectangle), pivot (fraction of this rectangle), sizeDelta and
// anchoredPosition. rectSize() = parent size * (anchorMax - anchorMin) + sizeDelta. The
// anchor reference point, in the parent's local space, is
//   parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot),
// parentMin = -parent.pivot * parentSize; localPosition = reference + anchoredPosition.
// anchoredPosition is the stored value: when the parent's size or pivot changes, or this
// object's anchors, localPosition follows. Setting either position updates the other.
// A root object's reference point is its own origin. Plain (non-interface) objects keep
// the defaults (anchors and pivot at 0.5, size 0) and see localPosition == anchoredPosition
// under a centre-pivot parent. The root canvas the app creates is 1024 x 1820, origin at its centre.
//
// Not supported: 3D, skew, negative-size rectangles, per-axis rotation, scene loading
// (there is one world; markPersistent() only documents intent and keeps the object
// through Scene::clearNonPersistent()).
#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "eng/core/affine.hpp"
#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/math.hpp"

namespace eng {

class Object : public Tracked {
 public:
  // ---- life ----
  // A new active object, last child of `parent` (or a new root). A destroyed parent is refused
  // with a warning (the object becomes a root).
  static Object* create(std::string name, Object* parent = nullptr);
  static void destroy(Object* object);  // deferred (see above); null and repeats are no-ops
  bool isDestroyed() const { return destroyed_; }
  Weak<Object> weak() { return Weak<Object>(this); }
  void markPersistent() { persistent_ = true; }
  bool persistent() const { return persistent_; }

  // ---- naming and lookup ----
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::string path() const;                       // "Root/Panel/Button", for logs
  Object* find(std::string_view childPath) const; // "a/b/c" below this object, inactive included
  Object* findDeep(std::string_view name) const;  // depth-first, this object excluded
  static Object* findRoot(std::string_view name); // a root object by name
  static Object* findAnywhere(std::string_view name);  // depth-first over all roots, inactive included

  // ---- hierarchy ----
  Object* parent() const { return parent_; }
  // Moves under `parent` (null: becomes a root) as its last child. worldPositionStays keeps
  // the world position, rotation and scale; otherwise the local values (and the
  // anchoredPosition and sizeDelta) are kept. Refuses cycles and destroyed parents.
  void setParent(Object* parent, bool worldPositionStays = false);
  std::size_t childCount() const { return children_.size(); }
  Object* child(std::size_t i) const { return children_[i]; }
  int siblingIndex() const;
  void setSiblingIndex(int index);  // clamped to 0..count-1
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  bool isChildOf(const Object* ancestor) const;  // true for any ancestor, false for itself

  // ---- activity ----
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }  // false once destroyed
  void setActive(bool active);

  // ---- transform ----
  Vec2 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec2 p);
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s);
  float localRotation() const { return localRotation_; }  // degrees, counter-clockwise
  void setLocalRotation(float degrees);
  Vec2 position() const;              // world
  void setPosition(Vec2 world);
  float rotation() const;             // world degrees (sum up the chain)
  Vec2 worldScale() const;            // product of local scales up the chain
  const Affine& worldMatrix() const;  // local -> world
  const Affine& worldInverse() const; // world -> local
  Vec2 localToWorld(Vec2 local) const { return worldMatrix().apply(local); }
  Vec2 worldToLocal(Vec2 world) const { return worldInverse().apply(world); }

  // ---- interface rectangle ----
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 v);
  void setSizeDelta(Vec2 v);
  void setAnchoredPosition(Vec2 v);
  void setRectSize(Vec2 size);     // sets sizeDelta so that rectSize() == size
  Vec2 rectSize() const { return rectSize_; }  // actual width and height, canvas units
  Rect localRect() const;          // in this object's local space: min = -pivot * size
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void worldCorners(Vec2 (&out)[4]) const;
  bool containsWorldPoint(Vec2 world) const { return localRect().contains(worldToLocal(world)); }

  // ---- components ----
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent<T>: T must derive from eng::Component");
    T* c = new T(std::forward<Args>(args)...);
    attach(c);
    return c;
  }
  Component* addComponent(Component* created);  // takes ownership; used by the registry
  template <class T>
  T* getComponent() const {
    for (Component* c : components_)
      if (!c->destroyed_)
        if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  // This object first, then its subtree depth-first; inactive objects only if asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Object* c : children_)
      if (!c->destroyed_)
        if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    collectComponents<T>(out, includeInactive);
  }
  void removeComponent(Component* component);  // same as component->destroy()
  const std::vector<Component*>& components() const { return components_; }  // destroyed ones included until the sweep

 private:
  friend class Scene;
  friend class Component;
  explicit Object(std::string name);
  ~Object();
  template <class T>
  void collectComponents(std::vector<T*>& out, bool includeInactive) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
    for (Component* c : components_)
      if (!c->destroyed_)
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    for (Object* c : children_) c->collectComponents<T>(out, includeInactive);
  }
  void attach(Component* c);
  std::vector<Object*>& siblings();
  void refreshActive();               // recomputes activeInHierarchy down the subtree
  void markDestroyed();
  void markTransformDirty();
  void updateWorld() const;
  Vec2 anchorReference() const;       // in the parent's local space
  void relayout();                    // recomputes size and local position; children too when the size changed

  std::string name_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<Component*> components_;
  Vec2 localPosition_, localScale_{1, 1};
  float localRotation_ = 0;
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_, anchoredPosition_, rectSize_;
  mutable Affine world_, worldInverse_;
  mutable bool worldDirty_ = true, inverseDirty_ = true;
  bool activeSelf_ = true, activeInHierarchy_ = true;
  bool destroyed_ = false, persistent_ = false;
};

}  // namespace eng

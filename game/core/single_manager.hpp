// SingleManager<T> and MonoSingleton<T>: managers that are components on persistent
// scene objects, reachable from anywhere through a static accessor.
//
//   class TileManager : public SingleManager<TileManager> { void Init() override; ... };
//   TileManager::instance().Init();   // StartGame does this once, in its fixed order
//
// SingleManager<T>::instance() adds a T to the root object named after the class
// ("TileManager"), found by name or created and marked persistent. Adding runs T's
// constructor and awake() at once; Init() is not called. After the component has been
// destroyed the next access builds a fresh, uninitialised one. Remove() drops the
// registration (when it is this component), calls OnRemove() and destroys the component;
// the root object stays.
// MonoSingleton<T>::Instance() reuses or adds a T on the shared object "Root".
// Main thread only. Hold managers by reference for the duration of a call only; across
// frames go through instance() again (it is cheap: a handle check).
#pragma once
#include <string>

#include "eng/core/component.hpp"
#include "eng/core/handle.hpp"
#include "eng/core/object.hpp"
#include "game/core/type_name.hpp"

template <class T>
class SingleManager : public eng::Component {
 public:
  static T& instance() {
    T* existing = _instance.get();
    if (existing) return *existing;
    T* created = root()->template addComponent<T>();
    _instance = eng::Weak<T>(created);
    return *created;
  }
  static bool HasInstance() { return _instance.get() != nullptr; }

  // The scene object that carries the manager: the object named after T.
  static eng::Object* root() {
    ROOT_NAME = ReadableTypeName(typeid(T));
    if (eng::Object* found = eng::Object::findAnywhere(ROOT_NAME)) return found;
    eng::Object* created = eng::Object::create(ROOT_NAME);
    created->markPersistent();
    return created;
  }

  virtual void Init() {}
  virtual void OnRemove() {}
  void Remove() {
    if (_instance.get() == this) _instance.reset();
    OnRemove();
    destroy();
  }

 protected:
  SingleManager() = default;

 private:
  static inline std::string ROOT_NAME = "ROOT_MANAGER";
  static inline eng::Weak<T> _instance;
};

template <class T>
class MonoSingleton : public eng::Component {
 public:
  static T& Instance() {
    if (T* existing = m_instance.get()) return *existing;
    eng::Object* p = parent.get();
    if (!p) {
      p = eng::Object::findAnywhere("Root");
      if (!p) {
        p = eng::Object::create("Root");
        p->markPersistent();
      }
      parent = p->weak();
    }
    T* t = p->template getComponent<T>();
    if (!t) t = p->template addComponent<T>();
    m_instance = eng::Weak<T>(t);
    return *t;
  }

 protected:
  MonoSingleton() = default;

 private:
  static inline eng::Weak<T> m_instance;
  static inline eng::Weak<eng::Object> parent;
};

// The plain-object singleton bases. The component-based SingleManager<T> lives in
// single_manager.hpp because it needs the scene.
//
//   class ConfigManager : public SingleTon<ConfigManager> { void Init() override; ... };
//   ConfigManager::instance().Init();
//
// SingleTon<T>: created on first access by T's default constructor; Init/OnRemove are
//   virtual hooks (the base ones do nothing); Remove() calls OnRemove and drops the
//   instance, so the next access builds a fresh, uninitialised T. References taken before
//   Remove() dangle afterwards; nothing in play removes a manager.
// Singleton<T>: created on first access; no lifecycle.
// Main thread only: the accessors take no locks.
#pragma once
#include <memory>

template <class T>
class SingleTon {
 public:
  static T& instance() {
    if (!_instance) _instance.reset(new T());
    return *_instance;
  }
  static bool HasInstance() { return _instance != nullptr; }

  virtual ~SingleTon() = default;
  virtual void Init() {}
  virtual void OnRemove() {}
  void Remove() {
    OnRemove();
    if (_instance.get() == this) _instance.reset();  // destroys *this: touch nothing after
  }

 protected:
  SingleTon() = default;

 private:
  static inline std::unique_ptr<T> _instance;
};

template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T* instance = new T();  // lives for the process, never destroyed
    return *instance;
  }

 protected:
  Singleton() = default;
};

// Layer numbers of the interface (the `Type` column of a window row) and the parameter a
// window may be opened with.
//
//   UIManager::instance().LoadUI("choselevel", Dat_UI_Param(1));
//   UIManager::instance().LoadUI("wndstart", Dat_UI_Param(std::any(Start_Param{12, 1})));
//   if (const Start_Param* p = param ? param->Object<Start_Param>() : nullptr) { ... }
#pragma once
#include <any>

enum UIType { sceLayer = 1, wndLayer = 2, tipLayer = 3 };

// Each constructor sets only its own field; the others stay zero or empty.
struct Dat_UI_Param {
  int intValue = 0;
  float floatValue = 0;
  bool boolValue = false;
  std::any objectValue;

  Dat_UI_Param() = default;
  explicit Dat_UI_Param(int v) : intValue(v) {}
  explicit Dat_UI_Param(float v) : floatValue(v) {}
  explicit Dat_UI_Param(bool v) : boolValue(v) {}
  explicit Dat_UI_Param(std::any v) : objectValue(std::move(v)) {}

  // The object value as a T, or null when it holds nothing or something else.
  template <class T>
  const T* Object() const { return std::any_cast<T>(&objectValue); }
  template <class T>
  T* Object() { return std::any_cast<T>(&objectValue); }
};

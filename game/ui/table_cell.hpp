// TableCell: one row object of a TableView and the data its owner keeps on it.
//   cell.Set<LevelRow*>("row", rowComponent);
//   if (LevelRow** row = cell.Get<LevelRow*>("row")) (*row)->Fill(index);
// Get returns null when the key is absent or holds nothing; a value of another type
// throws std::bad_any_cast (a programming error).
#pragma once
#include <any>
#include <map>
#include <string>

#include "eng/core/handle.hpp"
#include "eng/core/object.hpp"

class TableCell {
 public:
  TableCell(int uid_, eng::Object* obj_) : uid(uid_), obj(obj_) {}

  int uid;                   // creation number 0..n-1, fixed for the cell's life
  eng::Weak<eng::Object> obj;
  std::map<std::string, std::any> mUserData;

  template <class T>
  T* Get(const std::string& key) {
    auto it = mUserData.find(key);
    if (it == mUserData.end() || !it->second.has_value()) return nullptr;
    return &std::any_cast<T&>(it->second);
  }
  template <class T>
  void Set(const std::string& key, T value) { mUserData[key] = std::move(value); }
};

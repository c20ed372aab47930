// A dictionary that remembers insertion order: enumeration walks the entries in the
// order their keys were first added, and overwriting a key keeps its place. Tables and
// saved maps use it so that "table order" and "file order" survive loading.
// Lookups are O(1) through a hash index. There is no erase (nothing needs one), and
// iteration is read-only so keys cannot drift from the index.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedDict {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // Stores `value` under `key`; an existing key is overwritten in place.
  void set(const K& key, V value) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) entries_.emplace_back(key, std::move(value));
    else entries_[it->second].second = std::move(value);
  }
  // The value under `key`, adding a default-constructed one at the end when missing.
  V& operator[](const K& key) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) entries_.emplace_back(key, V{});
    return entries_[it->second].second;
  }
  const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool contains(const K& key) const { return index_.count(key) != 0; }
  // Throws std::out_of_range when the key is missing (for readers that require the row).
  const V& at(const K& key) const {
    if (const V* v = find(key)) return *v;
    throw std::out_of_range("no entry for key " + keyText(key));
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); index_.clear(); }
  void reserve(std::size_t n) { entries_.reserve(n); index_.reserve(n); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  bool operator==(const OrderedDict& o) const { return entries_ == o.entries_; }

 private:
  static std::string keyText(const K& key) {
    if constexpr (std::is_convertible_v<K, std::string>) return "\"" + std::string(key) + "\"";
    else return std::to_string(key);
  }
  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t> index_;
};

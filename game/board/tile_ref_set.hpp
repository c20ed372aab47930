// TileRefSet: an insertion-ordered set of tile references with room for every cell of the
// board, kept inline so the release's sets (removed tiles, fired specials, blast hits)
// live in the routine frame and allocate nothing.
//
//   TileRefSet removed;
//   removed.insert(tile);            // false when already there
//   for (BaseTile* t : removed) ...  // insertion order
//
// Capacity: 63 (7 x 9). A set only ever holds tiles standing on the board at one moment,
// so it cannot overflow; an insert past the capacity is refused and returns false.
// Not supported: erasing single members (clear empties it).
#pragma once
#include <array>
#include <cstddef>

#include "game/config/constant.hpp"

class BaseTile;

template <std::size_t N>
class TileRefList {
 public:
  static constexpr std::size_t kCapacity = N;
  bool contains(const BaseTile* t) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (items_[i] == t) return true;
    return false;
  }
  bool insert(BaseTile* t) {
    if (contains(t) || count_ == N) return false;
    items_[count_++] = t;
    return true;
  }
  // Appends even when already present (blast hit lists keep duplicates out by shape).
  void push_back(BaseTile* t) {
    if (count_ < N) items_[count_++] = t;
  }
  void clear() { count_ = 0; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  BaseTile* operator[](std::size_t i) const { return items_[i]; }
  BaseTile* const* begin() const { return items_.data(); }
  BaseTile* const* end() const { return items_.data() + count_; }

 private:
  std::array<BaseTile*, N> items_{};
  std::size_t count_ = 0;
};

using TileRefSet = TileRefList<Constant::MAX_COLUMN * Constant::MAX_ROW>;
// One blast: a row (6), a column (8) or the ring around a cell (8).
using BlastHits = TileRefList<8>;

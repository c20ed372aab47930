// 64-bit FNV-1a over string views and integers: cache keys built without allocating.
#pragma once
#include <cstdint>
#include <string_view>

namespace eng::detail {

class Hash {
 public:
  Hash& add(std::string_view s) {
    for (unsigned char c : s) mix(c);
    mix(0xFF);  // separator, so ("ab","c") and ("a","bc") differ
    return *this;
  }
  Hash& add(uint64_t v) {
    for (int i = 0; i < 8; ++i) mix(uint8_t(v >> (i * 8)));
    return *this;
  }
  uint64_t value() const { return h_; }

 private:
  void mix(uint8_t c) { h_ = (h_ ^ c) * 1099511628211ull; }
  uint64_t h_ = 14695981039346656037ull;
};

}  // namespace eng::detail

// Strict field readers for JSON records (tables, level files, save files).
//
//   ReadField(j, "Price", row.Price);   // absent or null: keeps the default
//
// A value of the wrong JSON type throws FieldError naming the path ("tileSet[2].rate")
// and the problem ("expected a number, got string"). Unlike nlohmann's own get<>, no
// silent conversions: booleans are not numbers, 2.5 is not an int, -1 is not unsigned.
// Integral floats (3.0) are accepted for integers. Records read through a
// `void from_json(const Json&, R&)` that itself uses ReadField.
// Include only from .cpp files: it pulls in the full nlohmann header.
#pragma once
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/core/ordered_dict.hpp"

class FieldError : public std::runtime_error {
 public:
  FieldError(std::string path, std::string problem)
      : std::runtime_error(path.empty() ? problem : path + ": " + problem),
        path_(std::move(path)), problem_(std::move(problem)) {}
  const std::string& path() const { return path_; }
  const std::string& problem() const { return problem_; }
  // The same problem one level further out: "rate" inside "tileSet[2]".
  FieldError Within(const std::string& outer) const {
    std::string p = outer;
    if (!path_.empty()) p += (path_[0] == '[' ? "" : ".") + path_;
    return FieldError(p, problem_);
  }

 private:
  std::string path_, problem_;
};

namespace json_fields {

template <class J>
[[noreturn]] void Wrong(const J& v, const char* expected) {
  throw FieldError("", std::string("expected ") + expected + ", got " + v.type_name());
}

template <class J, class I>
I ReadInteger(const J& v) {
  constexpr auto lo = std::numeric_limits<I>::min();
  constexpr auto hi = std::numeric_limits<I>::max();
  if (v.is_number_unsigned()) {
    auto u = v.template get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) throw FieldError("", "number " + v.dump() + " is out of range");
    return static_cast<I>(u);
  }
  if (v.is_number_integer()) {
    auto s = v.template get<std::int64_t>();
    if (s < static_cast<std::int64_t>(lo) || (s > 0 && static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(hi)))
      throw FieldError("", "number " + v.dump() + " is out of range");
    return static_cast<I>(s);
  }
  if (v.is_number_float()) {
    double d = v.template get<double>();
    if (std::floor(d) != d) throw FieldError("", "expected an integer, got " + v.dump());
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi))
      throw FieldError("", "number " + v.dump() + " is out of range");
    return static_cast<I>(d);
  }
  Wrong(v, "an integer");
}

}  // namespace json_fields

template <class J>
void ReadValue(const J& v, int& out) { out = json_fields::ReadInteger<J, int>(v); }
template <class J>
void ReadValue(const J& v, unsigned& out) { out = json_fields::ReadInteger<J, unsigned>(v); }
template <class J>
void ReadValue(const J& v, std::int64_t& out) { out = json_fields::ReadInteger<J, std::int64_t>(v); }
template <class J>
void ReadValue(const J& v, float& out) {
  if (!v.is_number()) json_fields::Wrong(v, "a number");
  out = v.template get<float>();
}
template <class J>
void ReadValue(const J& v, bool& out) {
  if (!v.is_boolean()) json_fields::Wrong(v, "true or false");
  out = v.template get<bool>();
}
template <class J>
void ReadValue(const J& v, std::string& out) {
  if (!v.is_string()) json_fields::Wrong(v, "a string");
  out = v.template get<std::string>();
}
template <class J, class T>
void ReadValue(const J& v, std::vector<T>& out) {
  if (!v.is_array()) json_fields::Wrong(v, "a list");
  out.clear();
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    try {
      ReadValue(v[i], out.emplace_back());
    } catch (const FieldError& e) {
      throw e.Within("[" + std::to_string(i) + "]");
    }
  }
}
template <class J, class V>
void ReadValue(const J& v, OrderedDict<std::string, V>& out) {
  if (!v.is_object()) json_fields::Wrong(v, "an object");
  out.clear();
  for (auto it = v.begin(); it != v.end(); ++it) {
    try {
      V value{};
      ReadValue(it.value(), value);
      out.set(it.key(), std::move(value));
    } catch (const FieldError& e) {
      throw e.Within(it.key());
    }
  }
}
// Records: anything with a from_json overload found by argument lookup.
template <class J, class R>
  requires std::is_class_v<R> && requires(const J& j, R& r) { from_json(j, r); }
void ReadValue(const J& v, R& out) {
  if (!v.is_object()) json_fields::Wrong(v, "an object");
  from_json(v, out);
}

template <class J, class T>
void ReadField(const J& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  try {
    ReadValue(*it, out);
  } catch (const FieldError& e) {
    throw e.Within(key);
  }
}

/*
 * Converts JSON values to field values and holds the table of component types. Each readJson
 * overload checks the value's shape first and leaves out untouched when it returns false. The
 * registry looks types up by scanning its list, by name or by C++ type, and gives null for an
 * unknown one.
 */
#include "eng/core/registry.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

namespace eng {

using nlohmann::json;

namespace detail {

bool readJson(const json& j, bool& out) {
  if (j.is_boolean()) { out = j.get<bool>(); return true; }
  // Integers count as booleans too: 0 is false, anything else true.
  if (j.is_number_integer()) { out = j.get<long long>() != 0; return true; }
  return false;
}

bool readJson(const json& j, int& out) {
  if (j.is_number_integer()) { out = j.get<int>(); return true; }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // A float must be whole: 3.0 reads as 3, while 3.5 is refused.
    if (d != std::floor(d)) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

bool readJson(const json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}

bool readJson(const json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

bool readJson(const json& j, Vec2& out) {
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
  if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number()) {
    out = {j["x"].get<float>(), j["y"].get<float>()};
    return true;
  }
  return false;
}

bool readJson(const json& j, Color& out) {
  if (j.is_string()) return parseColor(j.get<std::string>(), out);
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  // Alpha stays 1 when the array has three numbers. Collecting here first keeps out unchanged if a
  // later element is not a number.
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    c[i] = j[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool parseColor(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
  uint8_t bytes[4] = {0, 0, 0, 255};
  // Two hex digits make one byte, and i = 1, 3, 5, 7 lands in bytes 0 to 3. "#ff8000" gives 255,
  // 128, 0 and keeps the preset alpha of 255.
  for (std::size_t i = 1; i < text.size(); i += 2) {
    int v = 0;
    for (std::size_t k = i; k < i + 2; ++k) {
      char ch = text[k];
      int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (digit < 0) return false;
      v = v * 16 + digit;
    }
    bytes[(i - 1) / 2] = static_cast<uint8_t>(v);
  }
  out = Color::rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

// These wrappers let the header's vector codec walk an array while including only the forward
// declaration of json.
bool jsonIsArray(const json& j) { return j.is_array(); }
std::size_t jsonSize(const json& j) { return j.size(); }
const json& jsonAt(const json& j, std::size_t i) { return j[i]; }

}  // namespace detail

const FieldEntry* ComponentType::field(std::string_view fieldName) const {
  // The first match wins if a name is listed twice.
  for (const FieldEntry& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
  for (const auto& t : types_)
    if (t->type == type) return t.get();
  return nullptr;
}

// Overwrites a matching entry in place, so a ComponentType pointer from find() stays valid and
// sees the new contents; FieldEntry pointers taken from the old fields do not survive.
void ComponentRegistry::put(ComponentType type) {
  for (auto& t : types_)
    if (t->name == type.name || t->type == type.type) {
      *t = std::move(type);
      return;
    }
  // Held by unique_ptr so that growth of types_ does not move the entries.
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
}

ComponentRegistry& registry() {
  // Built on the first call, so it is ready however early registration runs.
  static ComponentRegistry instance;
  return instance;
}

}  // namespace eng

#include "eng/platform/prefs.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "eng/core/json_parse.hpp"
#include "eng/core/log.hpp"
#include "eng/platform/files.hpp"

namespace eng {
namespace {

using json = nlohmann::json;

// Parses the stored text; nullopt when it is not a JSON object.
std::optional<json> parseStore(const std::string& text) {
  std::optional<json> j = parseJson(text, nullptr);
  if (!j || !j->is_object()) return std::nullopt;
  return j;
}

// The double whose shortest text is the float's shortest text: 0.7f is stored as 0.7,
// not 0.699999988, and still reads back as exactly 0.7f.
// The fewest significant digits that read back as the same float (nine always do); found
// by trying, since not every C++ library can write floats with std::to_chars yet.
double shortestDouble(float value) {
  char buf[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return std::strtod(buf, nullptr);
}

}  // namespace

void Prefs::markChanged() {
  dirty_ = true;
  ++revision_;
}

void Prefs::open(const std::string& path) {
  path_ = path;
  values_ = json::object();
  dirty_ = false;
  const files::FileRead file = files::readRegularFile(path);
  if (file.status == files::FileRead::Status::Missing) return;
  if (file.ok())
    if (auto parsed = parseStore(file.bytes)) {
      values_ = std::move(*parsed);
      return;
    }
  const std::string why = file.ok() ? "is damaged" : "cannot be read (" + file.problem + ")";
  const std::string aside = files::moveAside(path);
  log::warning("preferences file " + path + " " + why + "; moved aside to " + (aside.empty() ? "(nowhere)" : aside));
}

int Prefs::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_integer()) return def;
  const long long v = it->get<long long>();
  if (it->is_number_unsigned()) {
    const unsigned long long u = it->get<unsigned long long>();
    return u > (unsigned long long)INT_MAX ? def : int(u);
  }
  return (v < INT_MIN || v > INT_MAX) ? def : int(v);
}

float Prefs::getFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_float()) return def;
  return it->get<float>();
}

std::string Prefs::getString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return def;
  return it->get<std::string>();
}

void Prefs::setInt(const std::string& key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->is_number_integer() && it->get<long long>() == value) return;
  values_[key] = value;
  markChanged();
}

void Prefs::setFloat(const std::string& key, float value) {
  // JSON has no NaN or infinity; they would come back as null.
  if (!std::isfinite(value)) {
    log::warning("preference " + key + " not set: value is not a finite number");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->is_number_float() && it->get<float>() == value) return;
  values_[key] = shortestDouble(value);
  markChanged();
}

void Prefs::setString(const std::string& key, const std::string& value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->is_string() && it->get_ref<const std::string&>() == value) return;
  values_[key] = value;
  markChanged();
}

bool Prefs::hasKey(const std::string& key) const { return values_.contains(key); }

void Prefs::deleteKey(const std::string& key) {
  if (values_.erase(key)) markChanged();
}

void Prefs::deleteAll() {
  if (values_.empty()) return;
  values_ = json::object();
  markChanged();
}

bool Prefs::save() {
  if (!dirty_) return true;
  if (path_.empty()) {
    log::error("preferences not saved: no file opened");
    return false;
  }
  // Invalid UTF-8 in a key or value is written as U+FFFD rather than failing the save.
  const std::string text = values_.dump(1, '\t', false, json::error_handler_t::replace);
  if (!files::writeAtomic(path_, text)) return false;
  dirty_ = false;
  return true;
}

Prefs& prefs() {
  static Prefs store;
  return store;
}

}  // namespace eng

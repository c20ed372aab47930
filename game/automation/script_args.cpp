#include "game/automation/script_args.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/config/constant.hpp"

namespace {

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

const Json& Field(const Json& command, const char* key) {
  auto it = command.find(key);
  if (it == command.end()) Refuse(Quoted(key) + " is missing");
  return *it;
}

int WholeNumber(const Json& v, const std::string& what) {
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>()) return static_cast<int>(v.get<double>());
  Refuse(what + " must be a whole number");
}

}  // namespace

void Refuse(const std::string& message) { throw ScriptError(message); }

double SecondsArg(const Json& command, const char* key, std::optional<double> fallback) {
  if (!command.contains(key)) {
    if (!fallback) Refuse(Quoted(key) + " is missing");
    return *fallback;
  }
  const Json& v = command[key];
  if (!v.is_number()) Refuse(Quoted(key) + " must be a number of seconds");
  const double s = v.get<double>();
  if (!std::isfinite(s) || s < 0) Refuse(Quoted(key) + " must be 0 or more");
  return s;
}

int IntArg(const Json& command, const char* key) { return WholeNumber(Field(command, key), Quoted(key)); }

std::string StringArg(const Json& command, const char* key) {
  const Json& v = Field(command, key);
  if (!v.is_string() || v.get<std::string>().empty()) Refuse(Quoted(key) + " must be a non-empty string");
  return v.get<std::string>();
}

CellPos CellArg(const Json& value, const std::string& what) {
  if (!value.is_array() || value.size() != 2) Refuse(what + " must be [column, row]");
  const CellPos c{WholeNumber(value[0], what + " column"), WholeNumber(value[1], what + " row")};
  if (c.x < 0 || c.x >= Constant::MAX_COLUMN || c.y < 0 || c.y >= Constant::MAX_ROW)
    Refuse(what + " [" + std::to_string(c.x) + "," + std::to_string(c.y) +
           "] is off the board (columns 0-6, rows 0-8 from the bottom)");
  return c;
}

std::vector<CellPos> CellsArg(const Json& command, const char* key) {
  const Json& v = Field(command, key);
  if (!v.is_array() || v.empty()) Refuse(Quoted(key) + " must be a non-empty list of [column, row]");
  std::vector<CellPos> cells;
  for (std::size_t i = 0; i < v.size(); ++i) cells.push_back(CellArg(v[i], "cell " + std::to_string(i)));
  return cells;
}

eng::Vec2 PointArg(const Json& command, const char* key) {
  const Json& v = Field(command, key);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Refuse(Quoted(key) + " must be [x, y] in canvas units");
  return {v[0].get<float>(), v[1].get<float>()};
}

Json CellJson(CellPos cell) { return Json::array({cell.x, cell.y}); }

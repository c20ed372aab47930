/*
 * Checks and converts the JSON arguments of script commands into plain game values. The public
 * readers fetch a field, test its type and range, and leave through Refuse at the first problem,
 * so a handler that gets a value back can use it without checking again. Whole numbers go through
 * one shared range check, and points through a shared coordinate check.
 */
#include "game/automation/script_args.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/config/constant.hpp"

namespace {

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

const Json& Field(const Json& command, const char* key) {
  auto it = command.find(key);
  // Refuse never returns, so the iterator is valid below. A command that is not a JSON object also
  // ends up here, since find gives end() for it.
  if (it == command.end()) Refuse(Quoted(key) + " is missing");
  return *it;
}

// Range-checked in the stored type before any conversion: a value outside int would
// otherwise wrap (4294967297 to 1) or be undefined (a float beyond int).
int WholeNumber(const Json& v, const std::string& what, int min, int max) {
  long double n = 0;
  // Unsigned is tested first because is_number_integer is true for unsigned values too; read as
  // signed, 18446744073709551615 would turn into -1.
  if (v.is_number_unsigned()) n = static_cast<long double>(v.get<unsigned long long>());
  else if (v.is_number_integer()) n = static_cast<long double>(v.get<long long>());
  else if (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>()) n = v.get<double>();
  else Refuse(what + " must be a whole number");
  if (n < min || n > max) Refuse(what + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<int>(n);
}

float Coordinate(const Json& v, const char* key) {
  const double d = v.get<double>();
  // The finite test is needed because a comparison with NaN is false, so NaN would pass the
  // distance test alone.
  if (!std::isfinite(d) || std::fabs(d) > kMaxCanvasDistance)
    Refuse(Quoted(key) + " must lie within " + std::to_string(int(kMaxCanvasDistance)) + " canvas units of the centre");
  return static_cast<float>(d);
}

}  // namespace

void Refuse(const std::string& message) { throw ScriptError(message); }

double SecondsArg(const Json& command, const char* key, std::optional<double> fallback) {
  // The fallback is returned as it is, without the range check below, which applies only to a
  // value in the command.
  if (!command.contains(key)) {
    if (!fallback) Refuse(Quoted(key) + " is missing");
    return *fallback;
  }
  const Json& v = command[key];
  if (!v.is_number()) Refuse(Quoted(key) + " must be a number of seconds");
  const double s = v.get<double>();
  if (!(s >= 0 && s <= kMaxScriptSeconds))  // also refuses NaN
    Refuse(Quoted(key) + " must be from 0 to " + std::to_string(int(kMaxScriptSeconds)) + " seconds");
  return s;
}

int IntArg(const Json& command, const char* key, int min, int max) {
  return WholeNumber(Field(command, key), Quoted(key), min, max);
}

std::string StringArg(const Json& command, const char* key) {
  const Json& v = Field(command, key);
  if (!v.is_string() || v.get<std::string>().empty()) Refuse(Quoted(key) + " must be a non-empty string");
  return v.get<std::string>();
}

CellPos CellArg(const Json& value, const std::string& what) {
  if (!value.is_array() || value.size() != 2) Refuse(what + " must be [column, row]");
  const auto part = [&](const Json& v, const char* name, int count) {
    if (!v.is_number()) Refuse(what + " " + name + " must be a whole number");
    const double d = v.get<double>();
    // Range comes before wholeness, so column 7 or -0.5 is reported as off the board, while 2.5
    // passes here and is refused by WholeNumber as not whole.
    if (d < 0 || d >= count)
      Refuse(what + " [" + value[0].dump() + "," + value[1].dump() +
             "] is off the board (columns 0-6, rows 0-8 from the bottom)");
    return WholeNumber(v, what + " " + name, 0, count - 1);
  };
  // Braces evaluate left to right, so when both parts are bad the column is the one reported.
  return CellPos{part(value[0], "column", Constant::MAX_COLUMN), part(value[1], "row", Constant::MAX_ROW)};
}

std::vector<CellPos> CellsArg(const Json& command, const char* key) {
  const Json& v = Field(command, key);
  if (!v.is_array() || v.empty()) Refuse(Quoted(key) + " must be a non-empty list of [column, row]");
  std::vector<CellPos> cells;
  // The index goes into the message, so a bad third entry is named "cell 2". Repeated or
  // non-adjacent cells are accepted here.
  for (std::size_t i = 0; i < v.size(); ++i) cells.push_back(CellArg(v[i], "cell " + std::to_string(i)));
  return cells;
}

eng::Vec2 PointArg(const Json& command, const char* key) {
  const Json& v = Field(command, key);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Refuse(Quoted(key) + " must be [x, y] in canvas units");
  return {Coordinate(v[0], key), Coordinate(v[1], key)};
}

Json CellJson(CellPos cell) { return Json::array({cell.x, cell.y}); }

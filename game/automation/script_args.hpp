// Reading a command's arguments. Each reader throws ScriptError with a message that
// names the field and what it wants; the runner turns that into {"ok":false,"error":...}.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "eng/core/math.hpp"
#include "game/automation/script_runner.hpp"
#include "game/board/board_types.hpp"

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& message);  // throws ScriptError

// A number field; `fallback` when absent (absent without one is an error). Must be >= 0.
double SecondsArg(const Json& command, const char* key, std::optional<double> fallback);
int IntArg(const Json& command, const char* key);                 // required integer
std::string StringArg(const Json& command, const char* key);      // required, non-empty
CellPos CellArg(const Json& value, const std::string& what);      // [x, y] on the 7 x 9 board
std::vector<CellPos> CellsArg(const Json& command, const char* key);  // non-empty list of cells
eng::Vec2 PointArg(const Json& command, const char* key);         // [x, y] canvas units
// [x, y] as an answer value.
Json CellJson(CellPos cell);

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

// Longest stretch of game time one command may ask for (an hour; headless runs it in
// minutes), so a typo like 1e300 answers ok:false instead of never returning.
inline constexpr double kMaxScriptSeconds = 3600;
// Farthest a point may lie from the canvas centre, in canvas units (the canvas is 1024 x 1820).
inline constexpr float kMaxCanvasDistance = 100000;

// A duration in seconds, 0 to kMaxScriptSeconds; `fallback` when absent (absent without
// one is an error).
double SecondsArg(const Json& command, const char* key, std::optional<double> fallback);
// A required whole number in min..max (a float such as 3.0 counts as 3).
int IntArg(const Json& command, const char* key, int min, int max);
std::string StringArg(const Json& command, const char* key);      // required, non-empty
CellPos CellArg(const Json& value, const std::string& what);      // [x, y] on the 7 x 9 board
std::vector<CellPos> CellsArg(const Json& command, const char* key);  // non-empty list of cells
eng::Vec2 PointArg(const Json& command, const char* key);  // [x, y] canvas units, within kMaxCanvasDistance
// [x, y] as an answer value.
Json CellJson(CellPos cell);

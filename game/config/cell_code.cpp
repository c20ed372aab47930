/*
 * Parses one level-file cell string into a kind plus its numbers. The string is split into fields,
 * the first picks tile or barrier, and later fields go through the same integer parser; a bad
 * field falls back to 0 or makes the cell Invalid, depending on which it is.
 */
#include "game/config/cell_code.hpp"

#include <charconv>
#include <cstdint>
#include <vector>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Running to i == size closes the last field, so there is at least one. The views point into s.
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '_') {
      fields.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

CellCode Invalid(std::string problem) {
  CellCode c;
  c.kind = CellCode::Kind::Invalid;
  c.problem = std::move(problem);
  return c;
}

}  // namespace

bool ParseCellInt(std::string_view field, int& out) {
  std::string_view s = Trim(field);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  std::int64_t magnitude = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  // Rejects trailing text such as "12a" and a second sign such as "+-5", which from_chars reads as
  // -5.
  if (ec != std::errc() || end != s.data() + s.size() || magnitude < 0) return false;
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

CellCode ReadCellCode(std::string_view cell) {
  CellCode c;
  if (Trim(cell).empty()) return c;  // no cell
  const std::vector<std::string_view> f = Split(cell);
  if (!ParseCellInt(f[0], c.code)) return Invalid("does not start with an integer");
  if (c.code == 1) {
    c.kind = CellCode::Kind::Ordinary;
    if (f.size() >= 3) {
      c.fixedColor = true;
      if (!ParseCellInt(f[2], c.color)) c.color = 0;
    }
    return c;
  }
  c.barrierType = c.code - 2;
  c.hp = 1;
  if (f.size() >= 2 && !ParseCellInt(f[1], c.hp)) c.hp = 0;
  // Checked before the wall test, so "5_0_x" is Invalid, not a wall; "5_1" passes with colour -1.
  if ((c.code == 5 || c.code == 6) && f.size() >= 3 && !ParseCellInt(f[2], c.color))
    return Invalid("colour field \"" + std::string(f[2]) + "\" of a code " + std::to_string(c.code) +
                   " barrier is not an integer");
  c.kind = c.hp <= 0 ? CellCode::Kind::Wall : CellCode::Kind::Barrier;
  return c;
}

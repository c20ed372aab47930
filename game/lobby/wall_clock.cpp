/*
 * Reads local time as whole seconds and lets the clock be pinned and moved by hand. NowStamp
 * chooses between the system clock and the pinned state, which Pin, Advance, Tick and Unpin share
 * through State(). StampOf and DateTimeOf convert between stamps and calendar fields. ParseStamp
 * checks its text before calling StampOf, which does no checking of its own.
 */
#include "game/lobby/wall_clock.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

using namespace std::chrono;

constexpr std::int64_t kDay = 86400;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
const std::int64_t kYearOneDays = sys_days{year{1} / January / 1}.time_since_epoch().count();

struct PinState {
  bool on = false;
  std::int64_t base = 0;
  double moved = 0;  // seconds added since the pin, fractions kept so frames add up
};
PinState& State() {
  static PinState p;
  return p;
}
double& AdvancedTotal() {
  static double total = 0;
  return total;
}

std::int64_t SystemStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return wallclock::StampOf({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec});
}

}  // namespace

namespace wallclock {

std::int64_t NowStamp() {
  const PinState& p = State();
  if (!p.on) return SystemStamp();
  // The small addition absorbs rounding: ten steps of 0.1 sum to just under 1 and would otherwise
  // floor to 0.
  return p.base + static_cast<std::int64_t>(std::floor(p.moved + 1e-6));
}

void Pin(std::int64_t stamp) { State() = {true, stamp, 0}; }

void Advance(double seconds) {
  // Pin resets moved to 0, so it has to come before the addition.
  if (!State().on) Pin(SystemStamp());
  State().moved += seconds;
  AdvancedTotal() += seconds;
}

double Advanced() { return AdvancedTotal(); }

void Unpin() { State() = {}; }
bool Pinned() { return State().on; }

void Tick(float dt) {
  if (State().on) State().moved += dt;
}

std::int64_t StampOf(const LocalDateTime& t) {
  const sys_days d{year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)}};
  return (d.time_since_epoch().count() - kYearOneDays) * kDay + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime DateTimeOf(std::int64_t stamp) {
  std::int64_t days = stamp / kDay;
  std::int64_t rest = stamp % kDay;
  // Division rounds toward zero, so a stamp before year 1 needs a borrow: -1 gives days 0 and rest
  // -1, which become days -1 and rest 86399, or 23:59:59 of the day before.
  if (rest < 0) {
    rest += kDay;
    --days;
  }
  const year_month_day ymd{sys_days{sys_days::duration{days + kYearOneDays}}};
  return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), int(rest / 3600),
          int(rest / 60 % 60), int(rest % 60)};
}

std::optional<std::int64_t> ParseStamp(const std::string& text) {
  LocalDateTime t;
  char sep = ' ';
  int used = 0;
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%n%c%2d:%2d%n:%2d%n", &t.year, &t.month, &t.day, &used, &sep,
                            &t.hour, &t.minute, &used, &t.second, &used);
  // sscanf does not count %n: a date alone gives 3, with hours and minutes 6, with seconds 7. A
  // count of 4 or 5 is an unfinished time.
  if (n != 3 && n != 6 && n != 7) return std::nullopt;
  if (n > 3 && sep != ' ' && sep != 'T') return std::nullopt;
  // used holds the end of the last complete part, so leftover text such as the final colon of
  // "2024-01-02 10:30:" is refused.
  if (static_cast<std::size_t>(used) != text.size()) return std::nullopt;
  const year_month_day ymd{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
  if (t.year < 1 || !ymd.ok() || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 ||
      t.second > 59)
    return std::nullopt;
  return StampOf(t);
}

}  // namespace wallclock

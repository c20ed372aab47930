// The device's local wall clock, the one place the game reads it.
//
// A time stamp is whole seconds since 0001-01-01 00:00:00 in local time (not UTC). The
// clock normally follows the system; tests and the automation interface pin it to a set
// time, after which it moves only with the game's frames (ClockManager passes each
// frame's time to Tick) and with Advance, so midnight and an app suspended for minutes
// play out on the fixed frame clock.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct LocalDateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

namespace wallclock {

std::int64_t NowStamp();
void Pin(std::int64_t stamp);   // the clock reads `stamp` from now on, moved by Tick/Advance
void Advance(double seconds);   // pins the clock at the present first when it is not pinned
void Unpin();                   // back to the system clock
bool Pinned();
void Tick(float dt);            // a pinned clock moves with game time
double Advanced();              // every Advance of this run added up, pins and unpins aside

std::int64_t StampOf(const LocalDateTime& t);
LocalDateTime DateTimeOf(std::int64_t stamp);
// "YYYY-MM-DD HH:MM:SS" (or "T" between), "YYYY-MM-DD HH:MM" or "YYYY-MM-DD"; nullopt when
// the text is no such date-time or names a day the calendar lacks.
std::optional<std::int64_t> ParseStamp(const std::string& text);

}  // namespace wallclock

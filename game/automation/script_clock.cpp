// clock: pins the local wall clock the game reads, so day changes and long pauses run on
// the fixed frame clock. Once pinned it moves with the game's frames.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "game/automation/script_args.hpp"
#include "game/automation/script_commands.hpp"
#include "game/lobby/clock_manager.hpp"

namespace {

// A year of seconds: enough for any suspended-app case, small enough to stay exact.
constexpr double kMaxAdvanceSeconds = 366.0 * 86400;

std::string StampText(std::int64_t stamp) {
  const LocalDateTime t = wallclock::DateTimeOf(stamp);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

}  // namespace

Json RunClock(ScriptRunner&, const Json& command) {
  const bool set = command.contains("set"), advance = command.contains("advance"), system = command.contains("system");
  if (int(set) + int(advance) + int(system) != 1) Refuse("clock wants exactly one of set, advance, system");
  if (set) {
    const std::optional<std::int64_t> stamp = ClockManager::GetTimeStampByString(StringArg(command, "set"));
    if (!stamp) Refuse("set wants a local date-time \"YYYY-MM-DD HH:MM:SS\"");
    wallclock::Pin(*stamp);
  } else if (advance) {
    const Json& v = command["advance"];
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > kMaxAdvanceSeconds)
      Refuse("advance wants seconds from 0 to " + Json(kMaxAdvanceSeconds).dump());
    wallclock::Advance(v.get<double>());
  } else {
    if (command["system"] != true) Refuse("system wants true");
    wallclock::Unpin();
  }
  const std::int64_t now = wallclock::NowStamp();
  Json answer = OkAnswer();
  answer["time"] = StampText(now);
  answer["day"] = ClockManager::GetDay(wallclock::DateTimeOf(now));
  answer["pinned"] = wallclock::Pinned();
  return answer;
}

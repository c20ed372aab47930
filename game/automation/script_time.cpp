// wait and settle: the runner's two ways to let game time pass, in 1/60 s frames.
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/automation/board_state.hpp"
#include "game/automation/script_args.hpp"
#include "game/automation/script_commands.hpp"

namespace {

constexpr double kDefaultSettleSeconds = 30;

// Rounds to the nearest frame: 0.25 s gives 15 frames, 0.01 s gives 1 (from 0.6) and 0.005 s gives
// 0 (from 0.3).
uint64_t FramesFor(double seconds) { return static_cast<uint64_t>(std::llround(seconds * ScriptRunner::kFramesPerSecond)); }

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

// Kinds of activity settle cannot see yet: an ok answer says so rather than hide it.
Json UncheckedActivities() {
  // An activity with a null busy has no check to call, so its name is listed.
  Json names = Json::array();
  for (const BoardActivity& a : BoardActivities())
    if (!a.busy) names.push_back(a.name);
  return names;
}

}  // namespace

Json RunWait(ScriptRunner& runner, const Json& command) {
  const uint64_t frames = FramesFor(SecondsArg(command, "seconds", std::nullopt));
  std::string error;
  if (!runner.Step(frames, error)) return FailAnswer(error);
  Json answer = OkAnswer();
  answer["frames"] = frames;
  return answer;
}

Json RunSettle(ScriptRunner& runner, const Json& command) {
  const double timeout = SecondsArg(command, "timeout", kDefaultSettleSeconds);
  const uint64_t limit = FramesFor(timeout);
  uint64_t frames = 0;
  std::string error;
  // Activity is checked before each frame, so a game already at rest answers 0 seconds without a
  // step. The limit matters only while something is busy: the default 30 s allows 1800 frames, and
  // coming to rest on the last of them still answers ok.
  for (std::vector<std::string> busy = BusyActivities(); !busy.empty(); busy = BusyActivities()) {
    if (frames >= limit) {
      Json answer = FailAnswer("not settled after " + Json(timeout).dump() + " s: " + JoinNames(busy));
      // Game time, not wall time; the cast avoids integer division, so 90 frames give 1.5.
      answer["seconds"] = double(frames) / ScriptRunner::kFramesPerSecond;
      return answer;
    }
    if (!runner.Step(1, error)) return FailAnswer(error);
    ++frames;
  }
  Json answer = OkAnswer();
  answer["seconds"] = double(frames) / ScriptRunner::kFramesPerSecond;
  answer["unchecked"] = UncheckedActivities();
  return answer;
}

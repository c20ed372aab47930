/*
 * Supplies time stamps, measures how long the game had focus, and does the small level-list sums.
 * Both clocks can be replaced: time stamps come from NowMicros, and the stint clock falls back to
 * those time stamps when none is installed. AppPause measures from the enterTime that AppResume
 * set, so the two have to be called in pairs.
 */
#include "game/data/game_utility.hpp"

#include <chrono>
#include <cmath>

#include "eng/platform/prefs.hpp"
#include "game/data/analytics_hooks.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/pref_keys.hpp"

namespace {
// A function-local static is built on first use, so SetClock works even during start-up of other
// static objects.
GameUtility::Clock& ClockSlot() {
  static GameUtility::Clock clock;
  return clock;
}
std::int64_t NowMicros() {
  if (ClockSlot()) return ClockSlot()();
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

void GameUtility::SetClock(Clock clock) { ClockSlot() = std::move(clock); }

std::int64_t GameUtility::NowMicroseconds() { return NowMicros(); }

std::int64_t GameUtility::GetTimeStamp(bool bflag) const {
  const double micros = static_cast<double>(NowMicros());
  // nearbyint follows the current rounding mode, by default half to even: 2,500,000 microseconds
  // give 2 seconds and 3,500,000 give 4.
  return static_cast<std::int64_t>(std::nearbyint(bflag ? micros / 1e6 : micros / 1e3));
}

std::string GameUtility::LevelLabel(int maxEnterLevel, int currentLevel) {
  return maxEnterLevel == currentLevel ? "New" : "Contonue";
}

// The argument is ignored; the label depends only on the stored level progress.
std::string GameUtility::GetLvlIsNew(int) const {
  const LevelInfo& levels = DataManager::instance().levelInfo;
  return LevelLabel(levels.EnterLevel(), levels.Level());
}

// Dividing by 5.0 keeps the fraction for ceil: level 5 gives 1.0 and page 1, level 6 gives 1.2 and
// page 2. GetStartIdxByPageIdx goes the other way, page 2 starting at 6.
int GameUtility::GetPageIdxByLvl(int lv) { return static_cast<int>(std::ceil(lv / 5.0)); }

namespace {
UserUtility::StintClock& StintSlot() {
  static UserUtility::StintClock clock;
  return clock;
}
double StintNow() {
  if (StintSlot()) return StintSlot()();
  return static_cast<double>(GameUtility::Instance().GetTimeStamp(true));
}
}  // namespace

void UserUtility::SetStintClock(StintClock clock) { StintSlot() = std::move(clock); }

void UserUtility::AppResume() { enterTime = StintNow(); }

std::int64_t UserUtility::AppPause() {
  // A small epsilon: 90 s of 1/60 s frames in float steps must read 90, not 89.
  const std::int64_t duration = static_cast<std::int64_t>(std::floor(StintNow() - enterTime + 1e-6));
  if (analyticsHooks().event) analyticsHooks().event("Leave_Game", "Duration", duration);
  return duration;
}

bool UserUtility::IsNewDayLogin() {
  // Whole days since the epoch: 1,728,000,000 seconds is day 20000.
  const std::int64_t day = GameUtility::Instance().GetTimeStamp(true) / 86400;
  const int stored = eng::prefs().getInt(PrefKeys::NEW_DAY, 0);
  // 0 stands for "not asked yet". The stored day is written once and not moved forward, so on day
  // 20001 a stored 20000 gives false.
  if (stored != 0) return day == stored;
  eng::prefs().setInt(PrefKeys::NEW_DAY, static_cast<int>(day));
  PersistPrefs();
  return true;
}

// GameUtility and UserUtility: time stamps, the focus clock, the first-day flag and the
// level-list page arithmetic.
//
// Wall-clock time enters only here. Tests replace the clock with SetClock.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/core/singleton.hpp"

class GameUtility : public Singleton<GameUtility> {
 public:
  // Microseconds since 1970-01-01 00:00:00 UTC.
  using Clock = std::function<std::int64_t()>;
  static void SetClock(Clock clock);  // nullptr: the system clock
  static std::int64_t NowMicroseconds();

  // Seconds (bflag true) or milliseconds since the epoch, rounded half to even.
  std::int64_t GetTimeStamp(bool bflag) const;
  std::int64_t GetTimeSecond() const { return GetTimeStamp(true); }
  // "New" when the highest entered level equals the current level, else "Contonue".
  std::string GetLvlIsNew(int _lvId) const;
  static std::string LevelLabel(int maxEnterLevel, int currentLevel);
  // The level list shows five levels a page: levels 1-5 are page 1, 6-10 page 2.
  static int GetPageIdxByLvl(int lv);
  static int GetStartIdxByPageIdx(int idx) { return 5 * idx - 4; }
};

class UserUtility : public Singleton<UserUtility> {
 public:
  // Seconds on the clock a stint in the game is measured with. The game installs its own
  // game time (fixed frames headless); without one, the UTC clock above.
  using StintClock = std::function<double()>;
  static void SetStintClock(StintClock clock);  // nullptr: GetTimeStamp(true)

  double enterTime = 0;  // the stint clock when focus was last gained
  bool m_Debug = false;

  void AppResume();  // focus gained
  // Focus lost: reports "Leave_Game" with "Duration" (whole seconds since AppResume); returns it.
  std::int64_t AppPause();
  // True during the UTC day on which it was first asked, false on every later day.
  bool IsNewDayLogin();
};

// ClockManager: the game's wall-clock service, stepped every frame.
//
//   ClockManager::instance().Init();                       // start-up
//   int id = ClockManager::instance().RegOnceClockEvent(3); // raised on ClockEvents() in 3 s
//   ClockManager::instance().RegClockAction([] { ... }, stamp, 10);
//
// Each frame it reads the local wall clock (wall_clock.hpp) as a whole-second stamp and,
// when the second has changed, fires the timed events whose second it is exactly and the
// timed actions whose second has come (an action that fell behind catches up one interval
// per changed second). It raises ClockEventID::NEW_DAY once for every local day later than
// the day stored in the game settings (a fresh install stores 0, so its first frame counts
// as a new day) and counts the play time of the current level in _gameDuration.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/event_buses.hpp"
#include "game/core/single_manager.hpp"
#include "game/lobby/wall_clock.hpp"

class ClockManager : public SingleManager<ClockManager> {
 public:
  struct ClockEvent {
    std::int64_t stamp = 0;  // the second it fires next
    int cycle = 0;           // seconds between firings, 0 once
    bool once = false;
    std::function<void()> action;
    bool IsCycle() const { return cycle > 0; }
  };
  static constexpr int kFirstOnceEventId = 1000;

  ClockManager();
  void Init() override;
  void update(float dt) override;
  void onDestroy() override;

  std::int64_t GetTimeStamp() const { return wallclock::NowStamp(); }
  // Throws std::invalid_argument when `eventId` is registered already.
  void RegClockEvent(int eventId, std::int64_t stamp, int cycle);
  int RegOnceClockEvent(int pass);
  int GetOnceEventID(int eventId = 0) const;
  void RemoveClockEvent(int eventId);
  bool HasClockEvent(int eventId) const { return mEvents.contains(eventId); }

  void RegClockAction(std::function<void()> action, std::int64_t stamp, int cycle);
  void RegOnceClockAction(std::function<void()> action, int pass);
  void RemoveClockAction(int index);
  int ClockActionCount() const { return static_cast<int>(mActions.size()); }

  bool CheckActionStamp(const ClockEvent& clockEvent) const { return mNowStamp < clockEvent.stamp; }
  std::int64_t GetNextStamp(std::int64_t stamp, int cycle) const;  // cycle > 0
  static LocalDateTime ConvertStamp(std::int64_t stamp) { return wallclock::DateTimeOf(stamp); }
  static std::optional<std::int64_t> GetTimeStampByString(const std::string& text) {
    return wallclock::ParseStamp(text);
  }
  static std::string ConvertTime(int seconds) { return ConvertTimeToStringFormat(seconds); }
  static std::string ConvertTimeToStringFormat(std::int64_t time);

  int mNowDay() const { return GetDay(ConvertStamp(GetTimeStamp())); }
  static int GetDay(const LocalDateTime& date);
  int GetDayOfLocalDate();

  float _gameDuration = 0;  // seconds; the level controller zeroes it when a level starts
  ClockEventManager& eventManager;

 private:
  void FireEvents();
  void FireActions();
  void CheckNewDay();

  std::int64_t mNowStamp = 0;
  std::int64_t mSaveStamp = 0;
  std::map<int, ClockEvent> mEvents;
  std::vector<ClockEvent> mActions;
  int mLoclDay = 0;
  bool mInited = false;
};

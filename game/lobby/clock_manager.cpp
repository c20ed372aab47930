/*
 * Runs the game's timers from a wall clock read once per frame. When the whole second differs from
 * the saved one, update() sweeps the events, then the actions, and after that checks the day and
 * adds to the play time. Events sit in a map by identifier and only notify the bus, while actions
 * sit in a vector and carry their own callback. Init() has to come first: until then update()
 * returns at once, and registrations made earlier are cleared by it.
 */
#include "game/lobby/clock_manager.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "game/data/data_manager.hpp"
#include "game/level/level_links.hpp"

ClockManager::ClockManager() : eventManager(ClockEvents()) { mNowStamp = GetTimeStamp(); }

void ClockManager::Init() {
  mEvents.clear();
  mActions.clear();
  mInited = true;
  levelLinks().playTime = [] { return ClockManager::instance()._gameDuration; };
  levelLinks().resetPlayTime = [] { ClockManager::instance()._gameDuration = 0; };
}

void ClockManager::onDestroy() {
  // Drops the hooks set in Init(), so level code cannot reach for this manager after it is gone.
  levelLinks().playTime = nullptr;
  levelLinks().resetPlayTime = nullptr;
}

void ClockManager::update(float dt) {
  if (!mInited) return;
  wallclock::Tick(dt);
  mNowStamp = GetTimeStamp();
  if (mNowStamp != mSaveStamp) {
    FireEvents();
    FireActions();
  }
  mSaveStamp = mNowStamp;
  CheckNewDay();
  _gameDuration += dt;
}

// Listeners may add or remove events while the sweep runs: it walks a copy of the
// identifiers and looks each up again, so a removed one is skipped and an added one waits
// for the next changed second.
void ClockManager::FireEvents() {
  if (mEvents.empty()) return;
  std::vector<int> ids;
  ids.reserve(mEvents.size());
  for (const auto& [id, e] : mEvents) ids.push_back(id);
  std::vector<int> done;
  for (int id : ids) {
    auto it = mEvents.find(id);
    if (it == mEvents.end() || it->second.stamp != mNowStamp) continue;
    // The stamp moves on and the once flag is copied before the listeners run, because a listener
    // may remove this event and leave the iterator dangling.
    if (it->second.IsCycle()) it->second.stamp += it->second.cycle;
    const bool once = it->second.once;
    eventManager.NotifyEvent(id);
    if (once) done.push_back(id);
  }
  for (int id : done) mEvents.erase(id);
}

// Last entry first, so removing a finished one-shot leaves the entries still to visit in
// place. Entries appended by an action sit beyond the walk and wait for the next second.
void ClockManager::FireActions() {
  for (int i = static_cast<int>(mActions.size()) - 1; i >= 0; --i) {
    // An action may have shortened the list below i, hence the bounds test. CheckActionStamp() is
    // true while an entry is still waiting.
    if (i >= static_cast<int>(mActions.size()) || CheckActionStamp(mActions[i])) continue;
    ClockEvent& e = mActions[i];
    // Stepping by one interval is what spreads the catching up: with stamp 100 and cycle 10, first
    // seen at 125, it fires at 125, 126 and 127, then waits for 130.
    if (e.IsCycle()) e.stamp += e.cycle;
    const bool once = e.once;
    const std::function<void()> action = e.action;  // the action may change the list
    if (action) action();
    if (once && i < static_cast<int>(mActions.size())) mActions.erase(mActions.begin() + i);
  }
}

void ClockManager::CheckNewDay() {
  const int stored = GetDayOfLocalDate();
  const int today = mNowDay();
  if (today <= stored) return;
  // The day is stored before the event goes out, so listeners read the new day and the next frame
  // finds nothing newer.
  DataManager::instance().gameSetting.NowTime(today);
  mLoclDay = today;
  eventManager.NotifyEvent(ClockEventID::NEW_DAY);
}

int ClockManager::GetDayOfLocalDate() {
  GameSetting& setting = DataManager::instance().gameSetting;
  // A negative stored day becomes today, which leaves CheckNewDay() nothing to raise.
  if (setting.NowTime() < 0) setting.NowTime(mNowDay());
  mLoclDay = setting.NowTime();
  return mLoclDay;
}

int ClockManager::GetDay(const LocalDateTime& date) {
  const std::int64_t first = wallclock::StampOf({date.year, 1, 1, 0, 0, 0});
  const std::int64_t that = wallclock::StampOf({date.year, date.month, date.day, 0, 0, 0});
  // Year times 1000 plus the day of the year, so 1 March 2024 is 2024061. Later dates compare
  // greater even across New Year.
  return date.year * 1000 + static_cast<int>((that - first) / 86400) + 1;
}

void ClockManager::RegClockEvent(int eventId, std::int64_t stamp, int cycle) {
  if (mEvents.contains(eventId)) throw std::invalid_argument("clock event " + std::to_string(eventId) + " is registered already");
  mEvents[eventId] = ClockEvent{stamp, cycle, cycle == 0, nullptr};
}

int ClockManager::RegOnceClockEvent(int pass) {
  const int id = GetOnceEventID();
  RegClockEvent(id, GetTimeStamp() + pass, 0);
  return id;
}

int ClockManager::GetOnceEventID(int eventId) const {
  // Searches upward from the start without reserving anything: with 1000 and 1001 taken, 0 yields
  // 1002.
  int id = eventId == 0 ? kFirstOnceEventId : eventId;
  while (mEvents.contains(id)) ++id;
  return id;
}

void ClockManager::RemoveClockEvent(int eventId) { mEvents.erase(eventId); }

void ClockManager::RegClockAction(std::function<void()> action, std::int64_t stamp, int cycle) {
  mActions.push_back(ClockEvent{stamp, cycle, cycle == 0, std::move(action)});
}

void ClockManager::RegOnceClockAction(std::function<void()> action, int pass) {
  RegClockAction(std::move(action), GetTimeStamp() + pass, 0);
}

void ClockManager::RemoveClockAction(int index) {
  // Entries behind the removed one move down, so indexes held by callers shift.
  if (index >= 0 && index < static_cast<int>(mActions.size())) mActions.erase(mActions.begin() + index);
}

std::int64_t ClockManager::GetNextStamp(std::int64_t stamp, int cycle) const {
  if (cycle <= 0) throw std::invalid_argument("GetNextStamp needs a positive cycle");
  if (stamp > mNowStamp) return stamp;
  // The result is later than now even on an exact hit: stamp 100, cycle 30 and now 160 give 190.
  return stamp + ((mNowStamp - stamp) / cycle + 1) * cycle;
}

std::string ClockManager::ConvertTimeToStringFormat(std::int64_t time) {
  // Negative times count as 0 and whole days are dropped, so 90000 prints as 01:00:00. Without
  // hours, 754 prints as 12:34.
  const std::int64_t s = std::max<std::int64_t>(time, 0) % 86400;
  const int hours = static_cast<int>(s / 3600), minutes = static_cast<int>(s / 60 % 60), seconds = static_cast<int>(s % 60);
  char text[16];
  if (hours != 0) std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
  else if (minutes != 0) std::snprintf(text, sizeof text, "%d:%d", minutes, seconds);
  else std::snprintf(text, sizeof text, "%d", seconds);
  return text;
}

#include "game/data/save_flush.hpp"

#include "eng/core/clock.hpp"
#include "eng/platform/prefs.hpp"
#include "game/data/data_manager.hpp"

namespace {

bool g_frameEnd = false;

// After a failed write of the preferences, the store is written again once it changes, or
// after DataManager::kRetrySeconds, as records are: a full disk costs one attempt (and
// one error line) per interval, not one a frame.
struct PrefsRetry {
  bool failed = false;
  unsigned long long revision = 0;  // the store's revision that failed
  double at = 0;                    // unscaled game time of the failure
} g_prefsRetry;

bool PrefsDue(bool now) {
  if (now || !g_prefsRetry.failed || eng::prefs().revision() != g_prefsRetry.revision) return true;
  const double since = eng::clock().unscaledTime() - g_prefsRetry.at;
  return since >= DataManager::kRetrySeconds || since < 0;  // a clock set back (tests) does not stall it
}

bool SavePrefs(bool now) {
  eng::Prefs& prefs = eng::prefs();
  if (!prefs.dirty() || prefs.path().empty()) return true;
  if (!PrefsDue(now)) return false;
  if (prefs.save()) {
    g_prefsRetry.failed = false;
    return true;
  }
  g_prefsRetry = {true, prefs.revision(), eng::clock().unscaledTime()};
  return false;
}

}  // namespace

void SetFrameEndWrites(bool on) { g_frameEnd = on; }
bool FrameEndWrites() { return g_frameEnd; }

bool FlushSaves(bool now) {
  bool ok = true;
  if (DataManager::HasInstance()) ok = DataManager::instance().FlushSaves();
  return SavePrefs(now) && ok;
}

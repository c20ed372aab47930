/*
 * Holds the frame-end switch and writes pending data on demand.
 */
#include "game/data/save_flush.hpp"

#include "eng/platform/prefs.hpp"
#include "game/data/data_manager.hpp"

namespace {
bool g_frameEnd = false;
}  // namespace

void SetFrameEndWrites(bool on) { g_frameEnd = on; }
bool FrameEndWrites() { return g_frameEnd; }

bool FlushSaves() {
  bool ok = true;
  if (DataManager::HasInstance()) ok = DataManager::instance().FlushSaves();
  // save() stands before ok, so a failed record flush does not skip the preferences.
  if (eng::prefs().dirty() && !eng::prefs().path().empty()) ok = eng::prefs().save() && ok;
  return ok;
}

/*
 * Keeps one process-wide flag that getter and setter share by reference.
 */
#include "game/core/developer_mode.hpp"

namespace {
bool& Flag() {
  static bool on = false;
  return on;
}
}  // namespace

bool DeveloperMode() { return Flag(); }
void SetDeveloperMode(bool on) { Flag() = on; }

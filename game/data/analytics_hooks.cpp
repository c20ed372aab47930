/*
 * Holds the process-wide set of hooks, which starts out empty.
 */
#include "game/data/analytics_hooks.hpp"

AnalyticsHooks& analyticsHooks() {
  static AnalyticsHooks hooks;
  return hooks;
}

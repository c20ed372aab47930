// Where player-data code hands over analytics records. The analytics service installs
// these at start-up; until then (and in tests that do not set them) records are dropped.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct AnalyticsHooks {
  // A user property such as "AdNum" or "max_level_id".
  std::function<void(const std::string& name, int value)> userProperty;
  // An event with one numeric property, such as "Leave_Game" with "Duration".
  std::function<void(const std::string& event, const std::string& property, std::int64_t value)> event;
};

AnalyticsHooks& analyticsHooks();

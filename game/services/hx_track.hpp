// The static tracking hooks. Only the login and level-entry hooks report anything; the
// rest are kept so that callers read as they always have.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/services/analytics.hpp"

class HxTrack {
 public:
  static void TrackLogin();               // attribution "af_login" with an empty value
  static void TrackLevelIn(int level);    // "Level_Enter" 0.05 s later
  static void TrackStartGame() {}
  static void TrackGuide(const std::string&) {}
  static void TrackLevelWin(int, std::int64_t) {}
  static void TrackLevelLose(int, std::int64_t) {}
  static void TrackLevelPanelClick() {}
  static void TrackItemClick(const std::string&) {}
  static void TrackItemUse(const std::string&, GameItemOpType, GameItemOpState) {}
  static void TrackOpenThreeApp() {}
  static void TrackActiveTime() {}

  static void AddParam(const std::string& key, int value);
  static void AddParam(const std::string& key, std::int64_t value);
  static void AddParam(const std::string& key, const std::string& value);
  static std::string GetParam();  // "key|value|key|value", then cleared
  // Sends the attribution event `key` with `param` when `attribution` is set; the
  // analytics flag has no service behind it.
  static void DoTrack(const std::string& key, const std::string& param, bool attribution, bool analytics);

 private:
  static std::vector<std::string>& Params();
};

class AttributionUtils {
 public:
  static void Track(const std::string& eventName, const std::string& value);
};

class AnalyticsBridge {
 public:
  static void Track(const std::string&, const std::string&) {}
};

/*
 * Forwards login, level entry and named attribution events to TAApiUtility, and keeps one shared
 * list of text parameters. Every AddParam overload ends in the string one, which appends key and
 * value; GetParam joins the list and empties it, so a caller adds all its pairs before reading
 * once.
 */
#include "game/services/hx_track.hpp"

#include "eng/core/timer.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/game_utility.hpp"
#include "game/services/ta_api_utility.hpp"

void HxTrack::TrackLogin() { TAApiUtility::Instance().onAfEventS("af_login", ""); }

void HxTrack::TrackLevelIn(int level) {
  eng::after(0.05f, [level] {
    // Read when the timer fires, whereas the level is the one captured at the call.
    const int maxLevel = DataManager::instance().levelInfo.EnterLevel();
    TAApiUtility::Instance().TrackEvent("Level_Enter", {{"Level_ID", level},
                                                        {"LevelType", GameUtility::Instance().GetLvlIsNew(level)},
                                                        {"Maxlevel", maxLevel}});
  });
}

std::vector<std::string>& HxTrack::Params() {
  static std::vector<std::string> params;
  return params;
}

void HxTrack::AddParam(const std::string& key, int value) { AddParam(key, std::to_string(value)); }
void HxTrack::AddParam(const std::string& key, std::int64_t value) { AddParam(key, std::to_string(value)); }
void HxTrack::AddParam(const std::string& key, const std::string& value) {
  Params().push_back(key);
  Params().push_back(value);
}

std::string HxTrack::GetParam() {
  std::string joined;
  // Pairs ("a", 1) and ("b", 2) give "a|1|b|2"; an empty list gives an empty string.
  for (std::size_t i = 0; i < Params().size(); ++i) {
    if (i) joined += '|';
    joined += Params()[i];
  }
  Params().clear();
  return joined;
}

void HxTrack::DoTrack(const std::string& key, const std::string& param, bool attribution, bool) {
  if (attribution) TAApiUtility::Instance().onAfEventS(key, param);
}

void AttributionUtils::Track(const std::string& eventName, const std::string& value) {
  TAApiUtility::Instance().onAfEventS(eventName, value);
}

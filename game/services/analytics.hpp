// Analytics: where the game reports play. Game code calls the free functions below the
// same way whatever sink is installed; TAApiUtility::AutoTrack (ta_api_utility.hpp)
// installs the game's one at start-up (report files, attribution, first-time flags,
// collector upload). Until then reports go to the default sink, which drops them.
//
//   AnalyticsEvent("Level_Win", {{"Level_ID", 12}, {"Duration", 95}});
//   PackageData d; AddPackageNumById("0", 20, d); AnalyticsPackage("LevelPass", "Package_Add", d);
//   AnalyticsGuideStep(2);                     // tutorial funnel step
//   AnalyticsTrackItemUse("0", GameItemOpType::Add, GameItemOpState::Win_Reward);
//
// Properties keep the order they are given in. Reports never affect play: a sink that
// cannot write drops the report.
// Not supported: reading reports back (tests install their own sink), several sinks.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<std::int64_t, bool, std::string>;
struct AnalyticsProp {
  std::string key;
  AnalyticsValue value;
  AnalyticsProp(std::string k, int v) : key(std::move(k)), value(std::int64_t{v}) {}
  AnalyticsProp(std::string k, std::int64_t v) : key(std::move(k)), value(v) {}
  AnalyticsProp(std::string k, bool v) : key(std::move(k)), value(v) {}
  AnalyticsProp(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
  AnalyticsProp(std::string k, const char* v) : key(std::move(k)), value(std::string(v)) {}
};
using AnalyticsProps = std::vector<AnalyticsProp>;

// The change of each item in one gain or spend.
struct PackageData {
  int Prop1Num = 0, Prop2Num = 0, Prop3Num = 0, Prop4Num = 0;
  int Boosters1Num = 0, Boosters2Num = 0, Boosters3Num = 0;
  int GoldNum = 0;
};
// "0" GoldNum, "1"-"4" Prop1Num-Prop4Num, "5"-"7" Boosters1Num-Boosters3Num; others nothing.
void AddPackageNumById(const std::string& id, int num, PackageData& record);
// "Location" and the eight changes of a "Package_Add" / "Package_Reduce" report, in order.
AnalyticsProps PackageProps(const std::string& location, const PackageData& data);

enum class LevelTrackState { In = 0, Win = 1, Failed = 2 };
enum class GameItemOpType { Add = 0, Sub = 1 };
enum class GameItemOpState { Win_Reward = 0, Relive = 1, Level = 2 };

// One sink. Every entry has a default that forwards to TrackEvent under a fixed name, so a
// sink only has to store events.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void TrackEvent(const std::string& name, const AnalyticsProps& props) = 0;
  virtual void UserSet(const std::string& name, std::int64_t value);
  // Tutorial funnel step (sent once per installation by the real sink).
  virtual void GuideStep(int step);
  // "Ad_Exposure", "Ad_Click", ... for a placement such as "AdRevive".
  virtual void AdRecord(const std::string& location, const std::string& state);
  // "InsertAD_Show" / "InsertAD_Close": an interstitial's own first-time flag, not the video's.
  virtual void InterstitialRecord(const std::string& state, const std::string& location);
  // "Package_Add" / "Package_Reduce" with the source label and the eight changes.
  virtual void Package(const std::string& location, const std::string& state, const PackageData& data);
  // The level hooks (most are silent in the shipped services).
  virtual void TrackLevelIn(int level);
  virtual void TrackLevelWin(int level, std::int64_t seconds);
  virtual void TrackLevelLose(int level, std::int64_t seconds);
  virtual void TrackItemUse(const std::string& itemId, GameItemOpType op, GameItemOpState state);
};

// Drops everything.
class NullAnalytics : public Analytics {
 public:
  void TrackEvent(const std::string&, const AnalyticsProps&) override {}
};

Analytics& analytics();                              // the installed sink (NullAnalytics at first)
void SetAnalytics(std::unique_ptr<Analytics> sink);  // null: back to NullAnalytics

// Shorthands for game code.
inline void AnalyticsEvent(const std::string& name, const AnalyticsProps& props) { analytics().TrackEvent(name, props); }
inline void AnalyticsGuideStep(int step) { analytics().GuideStep(step); }
inline void AnalyticsAd(const std::string& location, const std::string& state) { analytics().AdRecord(location, state); }
inline void AnalyticsInterstitial(const std::string& state, const std::string& location) {
  analytics().InterstitialRecord(state, location);
}
inline void AnalyticsPackage(const std::string& location, const std::string& state, const PackageData& d) {
  analytics().Package(location, state, d);
}
inline void AnalyticsTrackItemUse(const std::string& id, GameItemOpType op, GameItemOpState state) {
  analytics().TrackItemUse(id, op, state);
}

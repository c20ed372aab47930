/*
 * Turns each kind of report into a TrackEvent call and holds the one installed sink. These are the
 * default bodies of the sink's virtual methods, so a sink that supplies TrackEvent alone still
 * receives user values, tutorial steps, advert and package reports.
 */
#include "game/services/analytics.hpp"



void AddPackageNumById(const std::string& id, int num, PackageData& r) {
  if (id.size() != 1) return;
  // The position in this table is the item id, so its order must stay: "5" reaches Boosters1Num.
  // The amount is added, so "0" with 20 and then "0" with 5 leaves GoldNum at 25.
  int* fields[] = {&r.GoldNum, &r.Prop1Num, &r.Prop2Num, &r.Prop3Num, &r.Prop4Num,
                   &r.Boosters1Num, &r.Boosters2Num, &r.Boosters3Num};
  const int index = id[0] - '0';
  if (index >= 0 && index < 8) *fields[index] += num;
}

void Analytics::UserSet(const std::string& name, std::int64_t value) { TrackEvent("user_set", {{name, value}}); }

void Analytics::GuideStep(int step) { TrackEvent("Guide_Level", {{"Step", std::to_string(step)}}); }

void Analytics::AdRecord(const std::string& location, const std::string& state) {
  TrackEvent(state, {{"AdLocation", location}});
}

// The two strings trade places here, and the compiler would not notice a mix-up.
void Analytics::InterstitialRecord(const std::string& state, const std::string& location) { AdRecord(location, state); }

AnalyticsProps PackageProps(const std::string& location, const PackageData& d) {
  return {{"Location", location},         {"Prop1Num", d.Prop1Num},         {"Prop2Num", d.Prop2Num},
          {"Prop3Num", d.Prop3Num},       {"Prop4Num", d.Prop4Num},         {"Boosters1Num", d.Boosters1Num},
          {"Boosters2Num", d.Boosters2Num}, {"Boosters3Num", d.Boosters3Num}, {"GoldNum", d.GoldNum}};
}

void Analytics::Package(const std::string& location, const std::string& state, const PackageData& d) {
  TrackEvent(state, PackageProps(location, d));
}

// The shipped level hooks report nothing of their own: the level events carry the facts.
void Analytics::TrackLevelIn(int) {}
void Analytics::TrackLevelWin(int, std::int64_t) {}
void Analytics::TrackLevelLose(int, std::int64_t) {}
void Analytics::TrackItemUse(const std::string&, GameItemOpType, GameItemOpState) {}

namespace {
std::unique_ptr<Analytics>& Sink() {
  static std::unique_ptr<Analytics> sink = std::make_unique<NullAnalytics>();
  return sink;
}
}  // namespace

Analytics& analytics() { return *Sink(); }

void SetAnalytics(std::unique_ptr<Analytics> sink) {
  // Null becomes a NullAnalytics because analytics() dereferences without a check. The previous
  // sink is destroyed here, so references to it must not be kept.
  Sink() = sink ? std::move(sink) : std::make_unique<NullAnalytics>();
}


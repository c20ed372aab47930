/*
 * Turns the game's reports into JSON lines in two logs, one for analytics and one for attribution.
 * AutoTrack installs a sink and hooks that lead the game's calls to the singleton; its methods
 * build the properties and pass them to Append, which stamps the time and the user properties
 * gathered so far. A log that is not open drops its events. One-time reports are guarded by flags
 * in the stored preferences, so they stay single across restarts.
 */
#include "game/services/ta_api_utility.hpp"

#include <ctime>
#include <utility>

#include "eng/core/timer.hpp"
#include "eng/platform/files.hpp"
#include "eng/platform/prefs.hpp"
#include "game/data/analytics_hooks.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/game_utility.hpp"
#include "game/data/pref_keys.hpp"
#include "game/services/hx_track.hpp"

namespace {

// The game's reports, routed to TAApiUtility.
class TASink : public Analytics {
 public:
  void TrackEvent(const std::string& name, const AnalyticsProps& props) override {
    TAApiUtility::Instance().TrackEvent(name, props);
  }
  void UserSet(const std::string& name, std::int64_t value) override {
    TAApiUtility::Instance().UserSet({{name, value}});
  }
  void GuideStep(int step) override { TAApiUtility::Instance().SendGuidelog(step); }
  void AdRecord(const std::string& location, const std::string& state) override {
    TAApiUtility::Instance().SendAdlog(location, state);
  }
  void InterstitialRecord(const std::string& state, const std::string& location) override {
    TAApiUtility::Instance().SendInsAdlog(state, location);
  }
  void Package(const std::string& location, const std::string& state, const PackageData& d) override {
    TAApiUtility::Instance().SendPackagelog(location, state, d);
  }
  // Level entry takes the way through HxTrack, which waits a moment and then comes back to
  // TrackEvent.
  void TrackLevelIn(int level) override { HxTrack::TrackLevelIn(level); }
};

// Sets a first-time flag; answers whether it was still 0.
bool TakeFirst(const std::string& key) {
  if (eng::prefs().getInt(key, 0) != 0) return false;
  // The flag is set before the caller sends its report, so a second call answers false whatever
  // became of that report.
  eng::prefs().setInt(key, 1);
  PersistPrefs();
  return true;
}

}  // namespace

nlohmann::ordered_json ToJson(const AnalyticsProps& props) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // Each value is stored under its own type, so a number stays a number and a bool a bool. A
  // repeated key keeps its first place and takes the last value.
  for (const AnalyticsProp& p : props) std::visit([&](const auto& v) { out[p.key] = v; }, p.value);
  return out;
}

TAApiUtility& TAApiUtility::Instance() {
  static TAApiUtility instance;
  return instance;
}

void TAApiUtility::OpenLogs() {
  const std::string& dir = eng::files::dataDir();
  // With no data directory the logs stay closed; logs already opened, by Open for instance, are
  // kept.
  if (analytics_ || dir.empty()) return;
  Open(dir + "/analytics", eng::prefs().getString(PrefKeys::ANALYTICS_URL, ""));
}

void TAApiUtility::Open(const std::string& folder, const std::string& collectorUrl, std::size_t maxBytes) {
  // The old logs go before the new ones are made, so two of them never hold the same file when a
  // folder is opened again.
  analytics_.reset();
  attribution_.reset();
  analytics_ = std::make_unique<EventLog>(
      EventLogOptions{.path = folder + "/events.jsonl", .maxBytes = maxBytes, .collectorUrl = collectorUrl});
  attribution_ = std::make_unique<EventLog>(
      EventLogOptions{.path = folder + "/attribution.jsonl", .maxBytes = maxBytes, .collectorUrl = collectorUrl});
  userProps_ = nlohmann::ordered_json::object();
}

void TAApiUtility::AutoTrack() {
  OpenLogs();
  SetAnalytics(std::make_unique<TASink>());
  analyticsHooks().userProperty = [](const std::string& name, int value) {
    TAApiUtility::Instance().UserSet({{name, value}});
  };
  // The data store measures the time away; the report is ours.
  analyticsHooks().event = [](const std::string& event, const std::string& property, std::int64_t value) {
    // This one event goes through LeaveGame, which names the value "Duration" itself and adds an
    // attribution event; the property name given here is not used for it.
    if (event == "Leave_Game") TAApiUtility::Instance().LeaveGame(value);
    else TAApiUtility::Instance().TrackEvent(event, {{property, value}});
  };
}

void TAApiUtility::Close() {
  // Only our own sink is taken out. When another one has been installed since, it and the hooks
  // stay as they are.
  if (dynamic_cast<TASink*>(&analytics())) {
    SetAnalytics(nullptr);
    analyticsHooks() = AnalyticsHooks{};
  }
  analytics_.reset();
  attribution_.reset();
}

void TAApiUtility::Flush() {
  if (analytics_) analytics_->Flush();
  if (attribution_) attribution_->Flush();
}

std::string TAApiUtility::NowText() {
  const std::int64_t micros = GameUtility::NowMicroseconds();
  // Integer division rounds toward zero, so times before 1970 are shifted first to round down: -1
  // microsecond gives second -1, and -1000000 also gives -1.
  const std::time_t seconds = static_cast<std::time_t>(micros >= 0 ? micros / 1000000 : (micros - 999999) / 1000000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

void TAApiUtility::Append(EventLog* log, const std::string& name, const nlohmann::ordered_json& props,
                          const nlohmann::ordered_json& superProps) {
  if (!log) return;
  nlohmann::ordered_json line = {{"time", NowText()},
                                 {"name", name},
                                 {"properties", props},
                                 {"super_properties", superProps},
                                 {"user_properties", userProps_}};
  // Indent -1 keeps the event on a single line, as a line-based file needs. Text that is not valid
  // UTF-8 gets replacement characters; the default handler would throw.
  log->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void TAApiUtility::TrackEvent(const std::string& strName, const AnalyticsProps& properties) {
  // Append checks the log too, but leaving here avoids reading the game's data for an event that
  // would be dropped.
  if (!analytics_) return;
  Append(analytics_.get(), strName, ToJson(properties), TADynamicProp::GetDynamicSuperProperties());
}

void TAApiUtility::UserSet(const AnalyticsProps& properties) {
  if (!analytics_) return;
  const nlohmann::ordered_json set = ToJson(properties);
  // Merged before Append, so this very line already shows the new values in its user properties.
  // Keys not named in the call keep what they had.
  for (const auto& [key, value] : set.items()) userProps_[key] = value;
  Append(analytics_.get(), "#user_set", set, nlohmann::ordered_json::object());
}

void TAApiUtility::onAfEventS(const std::string& eventName, const std::string& value) {
  if (!attribution_) return;
  // The event name doubles as the key of its only property: the login event becomes {"af_login":
  // ""}.
  Append(attribution_.get(), eventName, {{eventName, value}}, nlohmann::ordered_json::object());
}

void TAApiUtility::FirstLogin() {
  UserSet({{"last_game_start_time", NowText()}});
  eng::after(0.5f, [] {
    TAApiUtility& ta = TAApiUtility::Instance();
    // Taken once and kept, because both reports below need the answer and a second TakeFirst would
    // say false.
    const bool first = TakeFirst(PrefKeys::FIRST_BEGIN);
    if (first) ta.onAfEventS("FirstBegin", "1");
    ta.TrackEvent("Strat_Login", {{"FirstBegin", first}});
    ta.onAfEventS("Strat_Login", "Strat_Login");
  });
  eng::after(1.0f, [] {
    // The preference holds only the flag; the time itself goes out as a user property.
    if (TakeFirst(PrefKeys::REG_TIME)) TAApiUtility::Instance().UserSet({{"first_regtime", NowText()}});
  });
}

void TAApiUtility::LeaveGame(std::int64_t duration) {
  TrackEvent("Leave_Game", {{"Duration", static_cast<int>(duration)}});
  onAfEventS("Leave_Game", "Leave_Game");
}

void TAApiUtility::SendGuidelog(int stepId) {
  // Each step has a flag of its own, so reporting step 3 twice sends it once and leaves step 4
  // untouched.
  if (!TakeFirst(PrefKeys::GuideStep(stepId))) return;
  TrackEvent("Guide_Level", {{"Step", std::to_string(stepId)}});
  onAfEventS("Guide_Level", std::to_string(stepId));
}

void TAApiUtility::SendAdlog(const std::string& adlocaltion, const std::string& adstate) {
  // The flag is only read here, so IsFirst stays true from one report to the next until other code
  // sets it.
  TrackEvent(adstate, {{"AdLocation", adlocaltion}, {"IsFirst", eng::prefs().getInt(PrefKeys::FIRST_AD, 0) == 0}});
  onAfEventS(adstate, adlocaltion);
}

// State comes first here and location second, the reverse of SendAdlog; both are strings, so the
// compiler won't notice a swap.
void TAApiUtility::SendInsAdlog(const std::string& adstate, const std::string& location) {
  TrackEvent(adstate,
             {{"AdLocation", location}, {"IsFirst", eng::prefs().getInt(PrefKeys::FIRST_INTERSTITIAL, 0) == 0}});
  onAfEventS(adstate, location);
}

void TAApiUtility::SendPackagelog(const std::string& uselocation, const std::string& usestate, const PackageData& d) {
  // The changes, then what the player holds of each item after them.
  ItemInfo& items = DataManager::instance().itemInfo;
  AnalyticsProps props = PackageProps(uselocation, d);
  static constexpr std::pair<const char*, const char*> kHeld[] = {
      {"Prop1", "1"}, {"Prop2", "2"}, {"Prop3", "3"}, {"Prop4", "4"}, {"Boosters1", "5"}, {"Boosters2", "6"}, {"Boosters3", "7"}};
  // The counts are read at this moment, so a caller must apply the package to the inventory before
  // reporting it.
  for (const auto& [key, id] : kHeld) props.push_back({key, items.GetItemNum(id)});
  TrackEvent(usestate, props);
}

nlohmann::ordered_json TADynamicProp::GetDynamicSuperProperties() {
  DataManager& data = DataManager::instance();
  // Built afresh for each TrackEvent, so a line shows the values at the time of the report. User
  // property and attribution lines carry an empty object instead.
  return {{"Maxlevel", data.levelInfo.EnterLevel()},
          {"Gold", data.itemInfo.GetItemNum("0")},
          {"AdNum", data.playerInfo.AdNum()},
          {"IsNew", UserUtility::Instance().IsNewDayLogin()}};
}

// TAApiUtility: builds and sends the play reports. Analytics events (name, properties,
// the super-properties of TADynamicProp and the user properties set so far) go to
// <data>/analytics/events.jsonl, attribution events to <data>/analytics/attribution.jsonl,
// each through an EventLog (written off the frame, capped, rotated, optionally posted to
// the collector named by the preference "LOCALDATA_ANALYTICS_URL").
//
//   TAApiUtility::Instance().OpenLogs();         // start-up, once the data directory is known
//   TAApiUtility::Instance().AutoTrack();        // later: the game's reports flow in
//   TAApiUtility::Instance().SendGuidelog(3);    // once per installation
//
// First-time facts are kept in the stored preferences (PrefKeys). Before AutoTrack (and
// after Close) every report is dropped.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/services/analytics.hpp"
#include "game/services/event_log.hpp"

class TAApiUtility {
 public:
  static TAApiUtility& Instance();

  // Opens the logs under the data directory with the collector setting, unless open.
  void OpenLogs();
  // Opens the logs in `folder` with the collector and file cap given (tests and tools).
  void Open(const std::string& folder, const std::string& collectorUrl, std::size_t maxBytes = 512 * 1024);
  // Installs the game's analytics sink and the data store's hooks (opening the logs first
  // when needed).
  void AutoTrack();
  void Close();  // writes what is queued, stops the writers, uninstalls the sink

  void TrackEvent(const std::string& strName, const AnalyticsProps& properties);
  void UserSet(const AnalyticsProps& properties);
  void onAfEventS(const std::string& eventName, const std::string& value);

  void FirstLogin();
  void LeaveGame(std::int64_t duration);
  void SendGuidelog(int stepId);
  void SendAdlog(const std::string& adlocaltion, const std::string& adstate);
  void SendInsAdlog(const std::string& adstate, const std::string& location);
  void SendPackagelog(const std::string& uselocation, const std::string& usestate, const PackageData& data);

  EventLog* AnalyticsLog() { return analytics_.get(); }
  EventLog* AttributionLog() { return attribution_.get(); }
  void Flush();  // both logs written (and posted)

  // "yyyy-MM-dd HH:mm:ss" in UTC for the game clock's present time.
  static std::string NowText();

 private:
  void Append(EventLog* log, const std::string& name, const nlohmann::ordered_json& props,
              const nlohmann::ordered_json& superProps);

  std::unique_ptr<EventLog> analytics_, attribution_;
  nlohmann::ordered_json userProps_ = nlohmann::ordered_json::object();
};

// Properties attached to every analytics event.
class TADynamicProp {
 public:
  static nlohmann::ordered_json GetDynamicSuperProperties();
};

// Turns report properties into JSON, keeping their order.
nlohmann::ordered_json ToJson(const AnalyticsProps& props);

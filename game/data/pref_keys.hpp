// Every stored-preference key the game uses, with its type and default. The keys are
// part of the stored format: spelled exactly as they have always been ("2d", "CHANEL").
// Keys beginning "QNV2D_" belong to an older profile; nothing reads or writes them.
#pragma once
#include <string>

#include "eng/platform/prefs.hpp"
#include "game/config/constant.hpp"
#include "game/data/save_flush.hpp"

struct PrefKeys {
  static inline const std::string LANGUAGE_ID = "LOCALDATA_LANGUAGE_ID";   // int, -100: none chosen
  static inline const std::string AUDIO_BG = "LOCALDATA_AUDIO_BG";         // float, 1: music volume
  static inline const std::string AUDIO_SOUND = "LOCALDATA_AUDIO_SOUND";   // float, 1: sound volume
  static inline const std::string& LOGIN_CHANEL = Constant::LOCAL_LOGIN_CHANEL;  // int, 0: LoginChanel
  static inline const std::string APPLE_USER_ID = "LocalKey_Apple_UserID"; // string, empty
  static inline const std::string APPLE_NAME = "Localkey_Apple_Name";      // string, stored only
  static inline const std::string FIRST_BEGIN = "QNW2dFirstBegin";         // int, 1 once sent
  static inline const std::string REG_TIME = "QNW2dRegTime";               // int, 1 once set
  static inline const std::string FIRST_INTERSTITIAL = "QNW2DIsFirstShowInsAd";  // int, 0
  static inline const std::string FIRST_AD = "QN2DIsFirstShowAd";          // int, 0
  static inline const std::string NEW_DAY = "QNW2DIsNewTime";              // int, 0: day number of the first day
  static inline const std::string HTTP_URL = "LOCALDATA_HTTP_URL";         // string, empty: the development server
  static inline const std::string HTTP_KEY = "LOCALDATA_HTTP_KEY";         // string, empty: the built-in signing key
  static inline const std::string ANALYTICS_URL = "LOCALDATA_ANALYTICS_URL";  // string, empty: files only
  static inline const std::string HINTS = "LOCALDATA_HINTS";               // int, 1: idle hints on
  static inline const std::string REDUCED_MOTION = "LOCALDATA_REDUCED_MOTION";  // int, 0: full motion
  static inline const std::string PRESENT_MODE = "LOCALDATA_PRESENT_MODE";    // string, "auto": how a window shows frames (auto, surface, texture)
  static inline const std::string HTTP_TIMEOUT = "LOCALDATA_HTTP_TIMEOUT"; // int, 0: 6000 ms per request
  static inline const std::string WINDOW = "LOCALDATA_WINDOW";  // string "x,y,width,height,fullscreen", empty: centred

  static constexpr int LANGUAGE_DEFAULT = -100;
  static constexpr float VOLUME_DEFAULT = 1.0f;

  // "QNWGUIDE{0}": int, 1 once the analytics record of tutorial step `step` was sent.
  static std::string GuideStep(int step) { return "QNWGUIDE" + std::to_string(step); }
};

// Writes the preference store now, when it has been opened (start-up opens it); with
// frame-end writing on (save_flush.hpp) it is written at the end of the frame instead.
inline void PersistPrefs() {
  if (!FrameEndWrites() && !eng::prefs().path().empty()) eng::prefs().save();
}

// StartGame: the start-up component. On its first frame (start()) it runs the fixed
// start-up order: frame rate, random seed, then every manager's Init, then the first
// screens. Managers that later work adds are inserted at their numbered step in
// start_game.cpp.
//
// A start-up error (a common pack that cannot be read, configuration that is missing or
// malformed) stops the sequence before any manager that needs it: the message is logged
// and kept in StartupError(), and the fatal handler is called so that the app can leave
// with a non-zero status. The game never runs on half its tables.
// Seed: the seconds component (0-59) of the current UTC time, unless SetSeedOverride.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "eng/core/component.hpp"

class StartGame : public eng::Component {
 public:
  // For --seed: a fixed seed for the random generator instead of the clock's seconds.
  static void SetSeedOverride(std::optional<std::uint32_t> seed);
  // Called once with the message when start-up fails (the app stops its loop there).
  static void SetFatalHandler(std::function<void(const std::string& message)> handler);
  static const std::string& StartupError();
  static bool Started();  // the sequence ran to its end

  // The seconds component (0-59) of UTC time `unixSeconds`.
  static std::uint32_t SeedFromTime(std::int64_t unixSeconds);

  // The application gained (true) or lost (false) focus; the application's pause signal
  // (eng/ui/application.hpp) calls it from the first frame on.
  void OnApplicationFocus(bool hasFocus);
  void HideSplash() {}

 protected:
  void start() override;
  void onDestroy() override;

 private:
  bool RunSequence();
  void Fail(const std::string& message);

  int pauseListener_ = 0;
};

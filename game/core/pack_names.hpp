// The names of the asset packs the game opens by name. They sit with the asset manager,
// which keeps six of them loaded for good; the rest of the game reads them as
// Constant::BUNDLE_* (the same strings).
#pragma once
#include <string>

struct PackNames {
  static inline const std::string COMMON = "common";
  static inline const std::string CONFIG = "configs";  // tables and level files
  static inline const std::string FONT = "fonts";
  static inline const std::string ITEM_ICON = "itemicon";
  static inline const std::string EFFECT = "effect";
  static inline const std::string BATTLE = "battle";
  static inline const std::string GAMEPAD = "gamepad";
  static inline const std::string WELCOME = "welcome";
  static inline const std::string TIPS = "tips";
};

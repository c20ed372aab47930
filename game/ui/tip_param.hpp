// The argument of UIEventID::ShowTip: a short message bubble in the middle of the screen.
//   Dat_TipParam p; p.tipType = TipType::Center; p.content = "Level locked";
//   UiEvents().NotifyEvent(UIEventID::ShowTip, p);
// Only Center tips are shown; other kinds are dropped (see tips_ui.hpp).
#pragma once
#include <string>

enum class TipType { Top = 0, Center = 1, Center_ClearTip = 2, Bottom = 3 };

struct Dat_TipParam {
  TipType tipType = TipType::Center;
  std::string content;
  float moveTime = 0.5f;       // seconds rising
  float fadeTime = 0.3f;       // seconds fading out
  float fadeDelayTime = 0.5f;  // seconds from the start until the fade begins
};

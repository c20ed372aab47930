// Small helpers shared by the in-game screen's panels: null-safe setters, click binding
// with a sound, language texts and the two buses.
#pragma once
#include <functional>
#include <string>

#include "eng/core/handle.hpp"
#include "eng/core/object.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/core/event_buses.hpp"

namespace level_ui {

// The level screens' names for the interface and level buses (event_buses.hpp).
inline UIEvent& UiBus() { return UiEvents(); }
inline ManagerEvent& LevelBus() { return GameEvents(); }
std::string Lang(int textId);  // LanguageManager text, "ERROR NO <id>" when unknown

void SetText(const eng::Weak<eng::Text>& text, const std::string& value);
void SetActive(const eng::Weak<eng::Object>& obj, bool active);
// Replaces every click listener of the button by: play `soundId` (0: none), then `action`.
void BindClick(const eng::Weak<eng::Button>& button, int soundId, std::function<void()> action);
void PlaySound(int soundId);
// A colour from 0-255 channels.
eng::Color Rgb(int r, int g, int b);
// The world position of an object, (0, 0) when it is gone.
eng::Vec2 WorldPos(const eng::Weak<eng::Object>& obj);

}  // namespace level_ui

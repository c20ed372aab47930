#include "game/core/core_components.hpp"

#include "eng/core/registry.hpp"
#include "game/core/event_permeate.hpp"
#include "game/core/game_root.hpp"
#include "game/core/language_widgets.hpp"
#include "game/core/start_game.hpp"

void registerCoreComponents() {
  eng::registerComponent<GameRoot>("GameRoot");
  eng::registerComponent<StartGame>("StartGame");
  eng::registerComponent<LanguageText>("LanguageText");
  eng::registerComponent<LanguageImage>("LanguageImage");
  eng::registerComponent<EventPermeate>("EventPermeate");
}

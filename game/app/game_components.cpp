/*
 * Runs the registration function of the engine's widgets and then of each game area, once per
 * process, so that templates can be built from component names. StartGame is registered directly
 * by its name.
 */
#include "game/app/game_components.hpp"

#include "eng/core/registry.hpp"
#include "eng/ui/ui_components.hpp"
#include "game/app/start_game.hpp"
#include "game/board/player_input.hpp"
#include "game/config/config_components.hpp"
#include "game/core/core_components.hpp"
#include "game/guide/guide_components.hpp"
#include "game/level/level_components.hpp"
#include "game/presentation/fly_to_target.hpp"
#include "game/lobby/lobby_components.hpp"
#include "game/ui/ui_components.hpp"

// Each area of the game adds its own registration call here as it lands.
void registerGameComponents() {
  // The flag is set before the registrations start, so a call made from within one of them returns
  // at once.
  static bool done = false;
  if (done) return;
  done = true;
  eng::registerUiComponents();
  registerCoreComponents();
  registerConfigComponents();
  eng::registerComponent<StartGame>("StartGame");
  registerGameUiComponents();
  registerLobbyComponents();
  registerBoardComponents();
  registerPresentationEffectComponents();
  registerLevelComponents();
  registerGuideComponents();
}

/*
 * Pairs each component class with the name the engine's registry knows it by.
 */
#include "game/core/core_components.hpp"

#include "eng/core/registry.hpp"
#include "game/core/event_permeate.hpp"
#include "game/core/game_root.hpp"

void registerCoreComponents() {
  eng::registerComponent<GameRoot>("GameRoot");
  eng::registerComponent<EventPermeate>("EventPermeate");
}

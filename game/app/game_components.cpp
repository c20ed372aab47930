#include "game/app/game_components.hpp"

#include "game/core/core_components.hpp"

void registerGameComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCoreComponents();
}

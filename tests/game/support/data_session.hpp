// One run of the game on a data folder, as the store tests need it: the data manager
// opened on the folder as at start-up, `play` run on it, the manager removed and the
// scene cleared (what a process end leaves behind). Used to play "before and after a
// kill" sessions one after another in one test.
#pragma once
#include <string>

#include "eng/core/scene.hpp"
#include "game/data/data_manager.hpp"

template <class F>
void RunDataSession(const std::string& folder, F play) {
  DataManager& d = DataManager::instance();
  d.Open(folder);
  play(d);
  d.Remove();
  eng::scene().clear();
}

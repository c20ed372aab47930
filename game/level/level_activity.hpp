// What the level screens are still doing, for tools that wait for the game to come to
// rest (the script runner's "settle"). Each reads the live in-game screen and is false
// when there is none.
//
//   LevelFlightsBusy()    a goal, score or spark picture is flying on the TweenUI layer
//   LevelSequencesBusy()  the goal preview (until its boosters land and it fades) or the
//                         win panel's opening and result sequences are running
//   LevelTimersBusy()     a revive's five moves are still being added
// Not covered: the score count-up (1 point a frame, cosmetic; it can outlast a settle).
//
// BoardActivities: every reason the board is not at rest, with the name "settle" reports
// (input blocked, fall, release, rocket flights, special flight, overlays, path
// shortening, leave timer and the three above); BoardAtRest() when none is busy.
#pragma once
#include <string>
#include <vector>

bool LevelFlightsBusy();
bool LevelSequencesBusy();
bool LevelTimersBusy();

struct BoardActivity {
  const char* name;
  bool (*busy)();  // null: this kind of activity is not in the game yet (not checked)
};
const std::vector<BoardActivity>& BoardActivities();
std::vector<std::string> BusyActivities();  // names of the activities running now
bool BoardAtRest();

// What the level screens are still doing, for tools that wait for the game to come to
// rest (the script runner's "settle"). Each reads the live in-game screen and is false
// when there is none.
//
//   LevelFlightsBusy()    a goal, score or spark picture is flying on the TweenUI layer
//   LevelSequencesBusy()  the goal preview (until its boosters land and it fades) or the
//                         win panel's opening and result sequences are running
//   LevelTimersBusy()     a revive's five moves are still being added
// Not covered: the score count-up (1 point a frame, cosmetic; it can outlast a settle).
#pragma once

bool LevelFlightsBusy();
bool LevelSequencesBusy();
bool LevelTimersBusy();

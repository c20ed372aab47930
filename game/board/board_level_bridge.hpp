// The one place the board meets the level flow by name: fills the board links that read
// the level controller, the in-game screen and the player's data, and the level links
// through which the level screens start board routines. Start-up calls it once, after
// the level controller and the board managers are initialised.
// Tests leave it out and fill the slots they need with fakes.
#pragma once

void ConnectBoardToLevel();

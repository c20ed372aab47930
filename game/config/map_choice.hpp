// Which authored map a level is played on when its number is above the level count.
#pragma once
#include "eng/core/random.hpp"

// A map number for a level above `levelCount`, avoiding the previous map `preMapId`
// (0 before any map was played: then any of 1..levelCount). Otherwise A is drawn from
// 1..preMapId-1 (at most levelCount) and B from preMapId+1..levelCount-1, and a coin
// picks one; when only one of the two ranges has numbers, that one is used, so the
// previous map 1 is not repeated. With no such map (preMapId 1, levelCount 1 or 2) the
// result is 2, or 1 when it is the only map. Map `levelCount` itself is never chosen
// after a previous map, except in that smallest case. Draws come from `random`.
int GetRandomMapID(int preMapId, int levelCount, eng::Random& random);

// The running game's records as the disk holds them: every record (and the comfort and
// sound preferences) read back by the game's own loader, against what the game holds in
// memory. Call it between frames; it flushes first, as a frame's end would.
//
//   EXPECT_TRUE(SavedRecordsMatchMemory());
//
// A record file that is missing must mean a record still at its defaults (never saved).
#pragma once
#include <gtest/gtest.h>

testing::AssertionResult SavedRecordsMatchMemory();

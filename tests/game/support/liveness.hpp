// Whether a player at rest can still do something: press a button that does something, or
// start a path on the board. Judged the way a finger would find it, through the ray-cast of
// every canvas (a mask, a panel or an advert in the way covers what lies beneath), so a
// screen that takes no answer (a lock) is told apart from one waiting for its next tap.
//
//   EXPECT_TRUE(SomethingAnswers(app.Events()));
//
// A button answers when it is active, interactable, has a click listener and a touch on
// one of a few points of its rectangle reaches it; the board when it takes input (not
// blocked or held, the level not over) and a touch on a cell's tile reaches the board,
// directly or through a hole of the tutorial's mask.
#pragma once
#include <gtest/gtest.h>

namespace eng {
class EventSystem;
}

testing::AssertionResult SomethingAnswers(eng::EventSystem& events);

// Tests that touch the scene (managers are components) start and end with an empty one,
// so objects never leak from one test into the next or past the end of the run.
#pragma once
#include <gtest/gtest.h>

#include "eng/core/clock.hpp"
#include "eng/core/scene.hpp"

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::scene().clear(); }
  void TearDown() override { eng::scene().clear(); }
  // Runs `frames` headless frames of 1/60 s.
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::scene().step(eng::Clock::kFixedStep);
  }
};

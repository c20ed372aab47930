// Shared fixture for engine-core tests: a clean world per test and frame stepping on the
// fixed 1/60 s clock.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/clock.hpp"
#include "eng/core/component.hpp"
#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"

namespace coretest {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::scene().clear(); }
  void TearDown() override { eng::scene().clear(); }
  static void frames(int n, float dt = eng::Clock::kFixedStep) {
    for (int i = 0; i < n; ++i) eng::scene().step(dt);
  }
  static uint64_t frame() { return eng::clock().frameCount(); }
};

// Writes "<tag>:<hook>" to a shared journal for every hook it receives.
class Probe : public eng::Component {
 public:
  Probe(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  int updates = 0, lateUpdates = 0;

 protected:
  void note(const char* hook) { journal_->push_back(tag_ + ":" + hook); }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update(float) override { ++updates; note("update"); }
  void lateUpdate(float) override { ++lateUpdates; note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

  std::vector<std::string>* journal_;
  std::string tag_;
};

}  // namespace coretest

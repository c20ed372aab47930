// Pooled named effects on the fixed clock, and the two small animation helpers
// (FlyToTarget, HxAnimatorEvent).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "eng/core/clock.hpp"
#include "eng/core/object.hpp"
#include "eng/core/scene.hpp"
#include "eng/platform/packs.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/line_renderer.hpp"
#include "eng/ui/ui_components.hpp"
#include "game/presentation/effect_manager.hpp"
#include "game/presentation/fly_to_target.hpp"
#include "game/presentation/hx_animator_event.hpp"

namespace {

namespace fs = std::filesystem;

// Checks effects shown by name from template files, and two helper components, by stepping a scene
// frame by frame and reading object state. Each test starts from an empty scene and a pack folder
// holding two small templates, then shows effects under a common parent. EffectManager is a single
// shared instance, so it is initialised again for each test, after the pack root points at that
// folder. Timing is asserted in frames on both sides of a deadline.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::scene().clear();
    eng::registerUiComponents();
    registerPresentationEffectComponents();
    // The test's name is part of the path, so tests in one run do not share a folder.
    root = fs::temp_directory_path() / ("linkfall_effects_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "effect");
    // The tail child gives spark a trail to inspect, while boom is a bare object. Each temporary
    // stream closes at the end of its statement, so both templates are complete on disk before
    // Init.
    std::ofstream(root / "effect" / "spark.tpl.json")
        << R"({"name": "spark", "children": [{"name": "tail", "components": [{"type": "TrailRenderer", "minVertexDistance": 1}]}]})";
    std::ofstream(root / "effect" / "boom.tpl.json") << R"({"name": "boom"})";
    eng::packs().unmountAll();
    eng::packs().setRoot(root.string());
    EffectManager::instance().Init();
    parent = eng::Object::create("Parent");
  }
  void TearDown() override {
    // Objects and mounts go first, so nothing still uses the folder when it is deleted.
    eng::scene().clear();
    eng::packs().unmountAll();
    fs::remove_all(root);
  }
  // A fixed step is 1/60 s, so seconds times 60 gives the frames: a 0.5 s effect spans 30, and
  // tests step 31 to pass its end.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) eng::scene().step(eng::Clock::kFixedStep);
  }
  EffectManager& fx() { return EffectManager::instance(); }

  fs::path root;
  eng::Object* parent = nullptr;
};

TEST_F(Effects, SameNameShownTwiceUsesTwoObjectsThenReusesThem) {
  eng::Object* a = fx().ShowEffect("spark", 0.5f, {0, 0}, parent);
  eng::Object* b = fx().ShowEffect("spark", 0.5f, {10, 0}, parent);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(fx().QueryEffectCount("spark"), 2);
  Step(31);
  EXPECT_EQ(fx().QueryEffectCount("spark"), 0);
  EXPECT_EQ(fx().IdleCount("spark"), 2u);
  EXPECT_FALSE(a->activeInHierarchy());
  eng::Object* c = fx().ShowEffect("spark", 0.5f, {0, 0}, parent);
  eng::Object* d = fx().ShowEffect("spark", 0.5f, {0, 0}, parent);
  // Which idle object comes back first is left open; only reuse of the same pair matters.
  EXPECT_TRUE((c == a && d == b) || (c == b && d == a)) << "both idle objects come back";
  EXPECT_EQ(fx().ObjectsMade(), 2u);
  EXPECT_EQ(c->parent(), parent);
  EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(Effects, HiddenInTheFirstFrameAfterItsTime) {
  eng::Object* e = fx().ShowEffect("boom", 0.25f, {0, 0}, parent);
  Step(15);  // exactly 0.25 s of frame time
  EXPECT_TRUE(e->activeInHierarchy());
  Step(1);
  EXPECT_FALSE(e->activeInHierarchy());
}

TEST_F(Effects, CountsAndLongestTimeSeeOnlyShownEffects) {
  fx().ShowEffect("boom", 0.5f, {0, 0}, parent);
  fx().ShowEffect("boom", 1.0f, {0, 0}, parent);
  fx().ShowEffect("spark", 2.0f, {0, 0}, parent);
  EXPECT_EQ(fx().QueryEffectCount("boom"), 2);
  EXPECT_EQ(fx().GetEffectList("boom").size(), 2u);
  EXPECT_FLOAT_EQ(fx().GetTheBiggestEffectTime(), 2.0f);
  // 40 frames are about 0.67 s: past the 0.5 s boom, short of the 1 s one. The next 90 bring the
  // total to 130, about 2.17 s, which also ends the 2 s spark.
  Step(40);
  EXPECT_EQ(fx().QueryEffectCount("boom"), 1);
  Step(90);
  EXPECT_EQ(fx().QueryEffectCount("spark"), 0);
  EXPECT_FLOAT_EQ(fx().GetTheBiggestEffectTime(), 0.f);
}

TEST_F(Effects, PositionsWorldAndLocal) {
  parent->setLocalPosition({100, 50});
  eng::Object* world = fx().ShowEffect("boom", 1, {10, 10}, parent);
  eng::Object* local = fx().ShowEffectLocalPos("boom", 1, {10, 10}, parent);
  // The parent sits at (100, 50), so a world position must ignore that offset, while the same
  // numbers taken as local land at (110, 60).
  EXPECT_EQ(world->position(), (eng::Vec2{10, 10}));
  EXPECT_EQ(local->localPosition(), (eng::Vec2{10, 10}));
  EXPECT_EQ(local->position(), (eng::Vec2{110, 60}));
}

TEST_F(Effects, ParkingClearsTrailsSoAReusedEffectDrawsNoStreak) {
  eng::Object* e = fx().ShowEffect("spark", 0.3f, {0, 0}, parent);
  // The pointer stays usable after the effect ends because parking deactivates the object instead
  // of destroying it.
  eng::TrailRenderer* trail = e->find("tail")->getComponent<eng::TrailRenderer>();
  for (int i = 0; i < 10; ++i) {
    e->setPosition({float(i * 20), 0});
    Step(1);
  }
  EXPECT_GT(trail->pointCount(), 1);
  // With the 10 moving frames this makes 30, well past the 18 frames that 0.3 s takes.
  Step(20);
  EXPECT_FALSE(e->activeInHierarchy());
  EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(Effects, FlightEndsAtTheTargetAndCallsBackEvenAfterClear) {
  int called = 0;
  eng::Object* e = fx().ShowEffect("boom", 0.5f, {0, 0}, {300, 0}, parent, eng::Ease::Linear, [&called] { ++called; });
  Step(15);
  EXPECT_NEAR(e->position().x, 150, 1);
  // Clear falls halfway through the 30-frame flight. It parks the object but leaves the movement
  // running, so the callback still fires and the hidden object still reaches x = 300.
  fx().Clear();
  EXPECT_EQ(fx().QueryEffectCount("boom"), 0);
  EXPECT_FALSE(e->activeInHierarchy()) << "parked at once";
  Step(20);
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(e->position().x, 300);
}

TEST_F(Effects, MissingTemplateShowsNothing) {
  EXPECT_EQ(fx().ShowEffect("no_such_effect", 1, {0, 0}, parent), nullptr);
  EXPECT_EQ(fx().QueryEffectCount("no_such_effect"), 0);
}

TEST_F(Effects, AFlightWhoseTemplateIsMissingStillLandsOnTime) {
  int called = 0;
  EXPECT_EQ(fx().ShowEffect("no_such_effect", 0.5f, {0, 0}, {300, 0}, parent, eng::Ease::Linear, [&called] { ++called; }),
            nullptr);
  // Frame 29 is about 0.483 s and frame 31 about 0.517 s, bracketing the 0.5 s landing. With no
  // object to move, the callback alone shows that the flight was timed.
  Step(29);
  EXPECT_EQ(called, 0) << "not before the flight's time";
  Step(2);
  EXPECT_EQ(called, 1);
  Step(60);
  EXPECT_EQ(called, 1) << "once";
}

TEST_F(Effects, FlyToTargetReportsEachArrivalAndTheLast) {
  eng::Object* host = eng::Object::create("Flyer");
  auto* fly = host->addComponent<FlyToTarget>();
  eng::Object* target = eng::Object::create("Target");
  target->setPosition({200, 100});
  eng::Object* a = eng::Object::create("A");
  eng::Object* b = eng::Object::create("B");
  b->setPosition({-50, 0});
  fly->mTrans = {a->weak(), b->weak()};
  fly->mTime = 0.5f;
  fly->SetTarget(target);
  std::vector<std::string> arrived;
  eng::Object* all = nullptr;
  fly->FinishCB = [&arrived](eng::Object* o) { arrived.push_back(o->name()); };
  fly->AllFinishCB = [&all](eng::Object* o) { all = o; };
  fly->Dofly();
  Step(29);
  EXPECT_TRUE(arrived.empty());
  Step(2);
  // Both start at different distances yet land together, since mTime is the duration for each; the
  // reports follow the order in mTrans.
  EXPECT_EQ(arrived, (std::vector<std::string>{"A", "B"}));
  // The final callback receives the object carrying the component, not the last item to arrive.
  EXPECT_EQ(all, host);
  EXPECT_EQ(a->position(), (eng::Vec2{200, 100}));
  EXPECT_EQ(b->position(), (eng::Vec2{200, 100}));
}

TEST_F(Effects, AnimatorEventsReachRegisteredCallbacksInOrder) {
  eng::Object* o = eng::Object::create("Animated");
  auto* anim = o->addComponent<eng::Animator>();
  auto* relay = o->addComponent<HxAnimatorEvent>();
  eng::AnimClip clip;
  clip.name = "show";
  clip.length = 0.5f;
  clip.events = {{0.1f, "hit"}, {0.4f, "end"}};
  anim->setClips({clip});
  std::vector<std::string> calls;
  relay->RegEvent([&calls](eng::Object* who, const std::string& p) { calls.push_back("first:" + p + "@" + who->name()); });
  // A second registration adds to the first instead of replacing it, and both callbacks run for
  // "hit" before either hears "end".
  relay->RegEvent([&calls](eng::Object*, const std::string& p) { calls.push_back("second:" + p); });
  anim->play("show");
  Step(30);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:hit@Animated", "second:hit", "first:end@Animated", "second:end"}));
}

}  // namespace

// Animator: triggers to clips, poses on the right frames, events, loops, eases, follow-on clips.
#include <gtest/gtest.h>

#include "eng/core/log.hpp"
#include "eng/core/template.hpp"
#include "eng/ui/animator.hpp"
#include "eng/ui/ui_components.hpp"
#include "ui_fixture.hpp"

namespace eng::test {
namespace {

// Notes "<event>@<frames since the trigger>" for events sent to its object.
class EventLog : public Component, public AnimationEventReceiver {
 public:
  void onAnimationEvent(const std::string& name) override {
    seen.push_back(name + "@" + std::to_string(int(clock().frameCount() - since)));
  }
  std::vector<std::string> seen;
  // Set by a test just before its trigger; left at 0, the notes would carry absolute frame
  // numbers.
  uint64_t since = 0;
};

// Pop states no length and is expected to end at its last key, 0.5 s, which is frame 30 at 60
// frames a second. Idle animates only the root's rotation, so it leaves what Pop did to the icon
// and the position in place.
constexpr const char* kFx = R"({
  "name": "Fx",
  "components": [{
    "type": "Animator", "defaultClip": "Idle", "triggers": {"Show": "Pop"},
    "clips": [
      {"name": "Idle", "loop": true, "length": 1,
       "tracks": [{"property": "rotation", "keys": [[0, 0], [1, 360]]}],
       "events": [{"time": 0.5, "name": "Half"}]},
      {"name": "Pop", "next": "Idle",
       "tracks": [{"path": "Icon", "property": "scale", "keys": [[0, [0, 0]], [0.5, [1, 1]]]},
                  {"path": "Icon", "property": "alpha", "keys": [[0, 0], [0.25, 1]]},
                  {"path": "Icon/Glow", "property": "active", "keys": [[0, false], [0.25, true]]},
                  {"property": "position", "keys": [[0, [0, 0], "InQuad"], [0.5, [100, 0]]]}],
       "events": [{"time": 0.25, "name": "Hit"}, {"time": 0.5, "name": "Done"}]}
    ]}],
  "children": [{"name": "Icon", "components": [{"type": "Image"}], "children": [{"name": "Glow"}]}]
})";

class AnimatorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Must come before the template is built, which names its components by type ("Animator",
    // "Image").
    registerUiComponents();
    fx = instantiateText(kFx, canvasObj, "test/Fx.tpl.json");
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs with
    // these pointers null.
    ASSERT_NE(fx, nullptr);
    anim = fx->getComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    // Added after the template is built and its default clip has started; the Animator must still
    // find it as a receiver when an event falls due.
    events = fx->addComponent<EventLog>();
    icon = fx->find("Icon");
    glow = fx->find("Icon/Glow");
  }
  Object* fx = nullptr;
  Object* icon = nullptr;
  Object* glow = nullptr;
  Animator* anim = nullptr;
  EventLog* events = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysItsClipWithPosesAndEventsOnTheRightFrames) {
  EXPECT_EQ(anim->currentClip(), "Idle") << "the default clip plays on enable";
  events->since = clock().frameCount();
  anim->setTrigger("Show");
  step(6);  // the trigger is taken in the first update; 6 frames = 0.1 s into Pop
  EXPECT_EQ(anim->currentClip(), "Pop");
  // At 0.1 s the scale is 0.1 / 0.5 = 0.2 of the way and the alpha 0.1 / 0.25 = 0.4. The active
  // track does not blend: it holds false until its key at 0.25 s.
  EXPECT_NEAR(icon->localScale().x, 0.2f, 1e-4);
  EXPECT_NEAR(icon->getComponent<Image>()->color.a, 0.4f, 1e-4);
  EXPECT_FALSE(glow->activeSelf());
  // InQuad squares the progress: 0.2 * 0.2 = 0.04 of 100 units, so 4.
  EXPECT_NEAR(fx->localPosition().x, 100 * 0.2f * 0.2f, 1e-3) << "InQuad on the segment starting at the first key";
  step(9);  // frame 15: 0.25 s
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_EQ(events->seen, std::vector<std::string>{"Hit@15"});
  step(15);  // frame 30: 0.5 s, the end: Done, then the follow-on clip
  EXPECT_EQ(events->seen, (std::vector<std::string>{"Hit@15", "Done@30"}));
  EXPECT_EQ(anim->currentClip(), "Idle");
  // Idle is playing by now but has no track for these values, so Pop's last pose stays.
  EXPECT_FLOAT_EQ(icon->localScale().x, 1);
  EXPECT_FLOAT_EQ(fx->localPosition().x, 100);
}

TEST_F(AnimatorTest, LoopingClipDeliversItsEventsEveryLoop) {
  std::vector<uint64_t> frames;
  const uint64_t start = clock().frameCount();
  anim->onEvent.addListener([&](const std::string& name) {
    if (name == "Half") frames.push_back(clock().frameCount() - start);
  });
  step(150);
  // Half lies at 0.5 s of a one-second loop, so it falls due at 0.5, 1.5 and 2.5 s: frames 30, 90
  // and 150, with none lost or doubled at the wrap.
  EXPECT_EQ(frames, (std::vector<uint64_t>{30, 90, 150}));
  EXPECT_NEAR(fx->localRotation(), 0.5f * 360, 1e-2) << "2.5 loops of one second";
}

TEST_F(AnimatorTest, PlayStartsNowAndTriggersWithoutTransitionsFallBackToClipNames) {
  EXPECT_TRUE(anim->play("Pop"));
  EXPECT_FLOAT_EQ(icon->localScale().x, 0) << "play() applies the first pose at once";
  EXPECT_FALSE(anim->play("Nope"));
  anim->setTrigger("Idle");  // no table entry, but a clip of that name
  // Unlike play(), a trigger waits for the next update, so each one needs a step before its result
  // can be checked.
  step();
  EXPECT_EQ(anim->currentClip(), "Idle");
  anim->setTrigger("Unknown");
  step();
  // A trigger that matches neither the table nor a clip name leaves the current clip running.
  EXPECT_EQ(anim->currentClip(), "Idle");
}

TEST_F(AnimatorTest, ClipsPlayedOnceStopOnTheirLastPose) {
  anim->setTransition("Show", "Pop");
  std::string err;
  ASSERT_TRUE(anim->setClipsJson(R"([{"name": "Once", "tracks": [{"property": "alpha", "path": "Icon", "keys": [[0, 1], [0.1, 0]]}]}])", &err)) << err;
  ASSERT_TRUE(anim->play("Once"));
  // The last key at 0.1 s is frame 6. Twelve frames run well past it, to show that the pose holds
  // once a clip with neither loop nor follow-on has stopped.
  step(12);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(icon->getComponent<Image>()->color.a, 0);
}

TEST_F(AnimatorTest, BadClipJsonIsRefusedWithAReason) {
  struct Case {
    std::string json;
    const char* reason;
  };
  // The nesting case opens 201 brackets, counting the outer one, against a limit of 128. The
  // others each break one rule: a name, a known property, ascending key times, a pair for scale, a
  // known ease.
  const Case cases[] = {
      {R"([{"tracks": []}])", "a clip needs a name"},
      {"[" + std::string(200, '[') + std::string(200, ']') + "]", "nested deeper than 128 levels"},
      {R"([{"name": "A", "tracks": [{"property": "wobble", "keys": [[0, 1]]}]}])", "unknown property"},
      {R"([{"name": "A", "tracks": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]}])", "ascend"},
      {R"([{"name": "A", "tracks": [{"property": "scale", "keys": [[0, 1]]}]}])", "[x, y]"},
      {R"([{"name": "A", "tracks": [{"property": "alpha", "keys": [[0, 1, "Wobbly"]]}]}])", "ease"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(anim->setClipsJson(c.json, &err)) << c.json;
    EXPECT_NE(err.find(c.reason), std::string::npos) << "got: " << err;
  }
  // The set is taken whole or not at all, so a caller can go on playing the old clips after a
  // failed load.
  EXPECT_TRUE(anim->hasClip("Pop")) << "a refused set leaves the clips as they were";
}

TEST_F(AnimatorTest, TemplateProblemsAreLoggedAndTheRestIsBuilt) {
  // Has to exist before the template is built, since the warning is logged during the build.
  log::LogCapture capture;
  // A name that is a number counts as no name. The fault costs only the clips: the object and its
  // Animator are still made.
  Object* o = instantiateText(R"({"name": "X", "components": [{"type": "Animator", "clips": [{"name": 5}]}]})", canvasObj, "bad");
  ASSERT_NE(o, nullptr);
  EXPECT_NE(o->getComponent<Animator>(), nullptr);
  EXPECT_TRUE(capture.contains(log::Level::Warning, "template bad: Canvas/X: Animator clips: a clip needs a name"));
}

TEST_F(AnimatorTest, ClonesShareClipsButTargetTheirOwnChildren) {
  Object* copy = clone(*fx, canvasObj);
  Animator* a2 = copy->getComponent<Animator>();
  ASSERT_NE(a2, nullptr);
  // Only the copy plays. Its paths must resolve from its own root to its own Icon, and the
  // original must stay on Idle, as playback state is not shared with the clips.
  a2->play("Pop");
  step(30);
  EXPECT_FLOAT_EQ(copy->find("Icon")->localScale().x, 1);
  EXPECT_EQ(anim->currentClip(), "Idle");
}

}  // namespace
}  // namespace eng::test

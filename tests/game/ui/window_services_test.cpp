// What a window offers its own code: click binding with a sound, widgets, per-frame
// updates while shown, closing itself, and its parameter record.
#include <gtest/gtest.h>

#include <algorithm>

#include "eng/platform/audio.hpp"
#include "eng/platform/packs.hpp"
#include "game/presentation/audio_manager.hpp"
#include "tests/game/ui/ui_fixture.hpp"

namespace uitest {
namespace {

// Derives from ProbeWindow and not straight from BaseUI, because Active() casts the window to that
// type.
class CountingWindow : public ProbeWindow {
 public:
  int updates = 0;
  void OnUpdate() override { ++updates; }
};

class Probe : public WidgetUI {
 public:
  int inits = 0;
  void OnInit() override { ++inits; }
};

// Adds two sound rows, a recording audio device and two templates to the window fixture. Prefab
// "a" becomes a CountingWindow without a part, while "b" is still built as a plain probe.
class WindowServicesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The window rows are passed again together with the audio rows, so both tables come from one
    // load.
    ASSERT_TRUE(LoadTables({{"UIConfig", WindowRows()},
                            {"Audio", R"([{"ID": 1, "BundleName": "audio", "AudioName": "tick"},
                                         {"ID": 2, "BundleName": "audio", "AudioName": "click"}])"}}));
    // These names match the AudioName values above, so the check for a clip succeeds for both
    // sounds.
    assets.clips = {"tick", "click"};
    SetAudioDevice(&device);
    AudioManager::instance().Init();
    assets.templates["a"] = [](eng::Object* parent) {
      eng::Object* o = eng::Object::create("a", parent);
      o->addComponent<CountingWindow>();
      return o;
    };
    assets.templates["Badge"] = [](eng::Object* parent) {
      eng::Object* o = eng::Object::create("Badge", parent);
      o->addComponent<Probe>();
      return o;
    };
  }
  void TearDown() override {
    // The device is detached last, after the scene is gone, so code that runs during the scene's
    // teardown still finds it. It is a member of this fixture and must not stay registered beyond
    // it.
    UiTest::TearDown();
    SetAudioDevice(nullptr);
  }
  eng::NullAudio device{eng::packs()};
};

TEST_F(WindowServicesTest, TheLastClickBindingWinsAndPlaysItsSoundFirst) {
  ui().LoadUI("a");
  BaseUI* w = Active();
  eng::Button* button = eng::Object::create("Btn", w->object())->addComponent<eng::Button>();
  std::vector<std::string> order;
  // Counts at the moment of the call. The second action calls it from inside the click, so the
  // text "after 1 sound" proves that the sound was played before the action ran.
  auto sounds = [&] { return std::count(device.calls().begin(), device.calls().end(), "playSound(2)"); };
  w->AddClick(button, [&] { order.push_back("first"); }, 1);
  // Replaces the first binding entirely: neither its action nor its sound 1 may occur on the
  // click.
  w->AddClick(button, [&] { order.push_back("second after " + std::to_string(sounds()) + " sound"); }, 2);
  button->click();
  EXPECT_EQ(order, (std::vector<std::string>{"second after 1 sound"}));
  EXPECT_EQ(std::count(device.calls().begin(), device.calls().end(), "playSound(1)"), 0);
  // A null action also replaces the one before, so `order` stays at one entry while the count of
  // sound 2 rises from 1 to 2.
  w->AddClick(button, nullptr, 2);
  button->click();  // a binding without an action only plays
  EXPECT_EQ(order.size(), 1u);
  EXPECT_EQ(sounds(), 2);
}

TEST_F(WindowServicesTest, UpdatesRunEveryFrameOnlyWhileTheWindowIsShown) {
  ui().LoadUI("a");
  auto* a = static_cast<CountingWindow*>(Active());
  Step(3);
  const int shown = a->updates;
  // Three steps but a bound of 2 leaves one frame of slack for when the updates begin.
  EXPECT_GE(shown, 2);
  ui().LoadUI("b");
  Step(3);
  EXPECT_EQ(a->updates, shown) << "covered windows do not update";
  ui().RemoveUI("b");
  // Removing "b" uncovers "a", and its updates have to resume on the same object, counting on from
  // `shown`.
  Step(2);
  EXPECT_GT(a->updates, shown);
}

TEST_F(WindowServicesTest, WidgetsLoadUnderTheWindowWithoutTouchingItsPacks) {
  ui().LoadUI("a");
  BaseUI* w = Active();
  const std::size_t loads = assets.loads.size();
  // LoadWidget builds the widget from "common" but records no load, and mLoadedBundles keeps only
  // the window's own pack. Removing the window thus won't release a pack it never loaded.
  Probe* badge = w->LoadWidget<Probe>("common", "Badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->inits, 1);
  EXPECT_EQ(badge->m_BaseUI.get(), w);
  EXPECT_EQ(badge->object()->parent(), w->object());
  EXPECT_EQ(assets.loads.size(), loads);
  EXPECT_EQ(w->mLoadedBundles, (std::vector<std::string>{"pack_a"}));
  // The fixture builds a probe window for this unknown name, so the template exists but has no
  // Probe component, and the result is null.
  EXPECT_EQ(w->LoadWidget<Probe>("common", "NoSuchWidget"), nullptr) << "a template without the widget";
}

TEST_F(WindowServicesTest, RemoveSelfClosesTheWindowThroughTheManager) {
  ui().LoadUI("b");
  ui().LoadUI("a");
  // The window closes itself by its own call, so it must not be used afterwards; the next lines
  // fetch the active window anew and find "b", which "a" had covered.
  Active()->RemoveSelf();
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->uiConfig.ID, "b");
}

TEST(DatUIParamTest, EachConstructorSetsOnlyItsField) {
  // One record per constructor; the checks below make sure that each leaves the other fields they
  // look at as 0, false or empty.
  Dat_UI_Param i(3), f(2.5f), b(true), o(std::any(std::string("x")));
  EXPECT_EQ(i.intValue, 3);
  EXPECT_EQ(i.floatValue, 0);
  EXPECT_FALSE(i.boolValue);
  EXPECT_FALSE(i.objectValue.has_value());
  EXPECT_EQ(f.floatValue, 2.5f);
  EXPECT_EQ(f.intValue, 0);
  EXPECT_TRUE(b.boolValue);
  EXPECT_EQ(b.intValue, 0);
  ASSERT_NE(o.Object<std::string>(), nullptr);
  EXPECT_EQ(*o.Object<std::string>(), "x");
  // Asking for the wrong type gives null and doesn't throw, so a window can test the pointer
  // before using it.
  EXPECT_EQ(o.Object<int>(), nullptr);
  EXPECT_EQ(o.intValue, 0);
}

}  // namespace
}  // namespace uitest

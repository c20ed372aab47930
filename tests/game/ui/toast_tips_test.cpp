// Toasts (spacing, reuse of lines) and centre tips (one at a time, duplicates dropped),
// built from the real templates of the "tips" pack, on the fixed 1/60 s clock.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "eng/core/template.hpp"
#include "eng/ui/canvas.hpp"
#include "eng/ui/image.hpp"
#include "eng/ui/text.hpp"
#include "game/core/event_ids.hpp"
#include "game/ui/tips_ui.hpp"
#include "game/ui/toast.hpp"
#include "eng/ui/ui_components.hpp"
#include "game/ui/ui_components.hpp"
#include "tests/game/ui/ui_fixture.hpp"

namespace uitest {
namespace {

// A file that can't be opened yields an empty string and no error, so a caller has to check the
// result, as SetUp does for the toast template.
std::string ReadSource(const std::string& rel) {
  std::ifstream in(std::string(LINKFALL_SOURCE_DIR) + "/" + rel);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Toasts go through the manager, which loads them as a tip by name, while the centre tips are
// built straight under the tip layer and driven by events. Both use the template files of the
// game, so a renamed widget there can break these tests.
class ToastTipsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    eng::registerUiComponents();  // copies of templates need every widget type
    registerGameUiComponents();
    const std::string toastText = ReadSource("assets/tips/Toast.tpl.json");
    ASSERT_FALSE(toastText.empty());
    // The text is captured by value because the builder runs later, when SetUp has returned. The
    // key has to match the Prefab of the "toast" row in WindowRows.
    assets.templates["toast"] = [toastText](eng::Object* parent) {
      return eng::instantiateText(toastText, parent, "tips/Toast.tpl.json");
    };
  }
  // LoadTip builds the window on the first call and returns the same one afterwards, so helpers
  // may call this freely without adding toasts.
  Toast* TheToast() { return ui().LoadTip<Toast>("toast"); }
  // Lines on show, in creation order.
  std::vector<eng::Object*> Lines() {
    std::vector<eng::Object*> out;
    eng::Object* w = TheToast()->object();
    // Finished lines stay children of the toast window but are inactive, so the check of
    // activeSelf tells lines on show from parked ones.
    for (std::size_t i = 0; i < w->childCount(); ++i)
      if (w->child(i)->name() == "Item" && w->child(i)->activeSelf()) out.push_back(w->child(i));
    return out;
  }
  TipsUI* MakeTips() {
    eng::Object* o = eng::instantiateText(ReadSource("assets/tips/Tips.tpl.json"), tip->object(), "tips/Tips.tpl.json");
    return o ? o->getComponent<TipsUI>() : nullptr;
  }
  // Sends the tip as a ShowTip event, so it arrives only if a TipsUI is listening; a test has to
  // call MakeTips first.
  void Raise(const std::string& text, TipType kind = TipType::Center) {
    Dat_TipParam p;
    p.tipType = kind;
    p.content = text;
    ui().UIevents.NotifyEvent(UIEventID::ShowTip, p);
  }
  static std::string Shown(TipsUI* tips) {
    // An empty result covers both cases of nothing on show: no tip object made yet, or one that is
    // hidden.
    Item_Tip* t = tips->m_CenterTip.get();
    return t && t->object()->activeSelf() ? t->Data().content : "";
  }
};

TEST_F(ToastTipsTest, ToastsCloserThanAThirdOfASecondAreDropped) {
  UIManager::Toast("first");
  Step(6);  // 0.1 s
  // Only 0.1 s has passed, less than a third of a second. The second text is dropped and not
  // queued, and the first line keeps its own text.
  UIManager::Toast("second");
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0]->getComponentInChildren<eng::Text>()->text(), "first");
}

TEST_F(ToastTipsTest, ToastsHalfASecondApartBothRiseFromTheCentre) {
  UIManager::Toast("first");
  // 30 frames are 0.5 s, long enough for the second toast to be accepted. The first has been
  // rising meanwhile, so the two don't overlap.
  Step(30);
  UIManager::Toast("second");
  std::vector<eng::Object*> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_GT(lines[0]->localPosition().y, 50.f);
  EXPECT_FLOAT_EQ(lines[1]->localPosition().y, 0.f);
  Step(30);
  EXPECT_NEAR(lines[0]->localPosition().y, Toast::kRise, 0.5f) << "risen in 1 s";
}

TEST_F(ToastTipsTest, AFinishedLineIsParkedAndReused) {
  UIManager::Toast("first");
  eng::Object* line = Lines().at(0);
  // 1.3 s is 78 frames; the 79th gives the line time to be parked in mIdleItems.
  Step(79);  // 1.3 s of fade, and a frame
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(TheToast()->mIdleItems.size(), 1u);
  UIManager::Toast("again");
  ASSERT_EQ(Lines().size(), 1u);
  // The same object comes back, so its position and alpha must be reset: the fade before left it
  // risen and transparent.
  EXPECT_EQ(Lines()[0], line);
  EXPECT_FLOAT_EQ(line->localPosition().y, 0.f);
  EXPECT_FLOAT_EQ(line->getComponent<eng::CanvasGroup>()->alpha, 1.f);
}

TEST_F(ToastTipsTest, RepeatedCentreTipIsShownOnce) {
  TipsUI* tips = MakeTips();
  ASSERT_NE(tips, nullptr);
  // The repeats arrive 6 and 12 frames after the first, while the same text is still on show, so
  // they must be compared with the visible tip as well as with the queue.
  for (int i = 0; i < 3; ++i) {
    Raise("Level locked");
    Step(6);
  }
  EXPECT_EQ(Shown(tips), "Level locked");
  EXPECT_TRUE(tips->m_tipQueue[TipType::Center].empty());
  // 18 + 48 = 66 frames have passed, more than the 48 one tip lasts. A queued repeat would have
  // started at frame 48 and would still be visible.
  Step(48);
  EXPECT_FALSE(tips->m_CenterTipIsShow);
  EXPECT_EQ(Shown(tips), "");
}

TEST_F(ToastTipsTest, SecondTipFollowsWhenTheFirstHasFaded) {
  TipsUI* tips = MakeTips();
  Raise("one");
  Raise("two");
  // 47 frames are about 0.78 s, one frame short of the end, so the second tip must still be
  // waiting.
  Step(47);
  EXPECT_EQ(Shown(tips), "one");
  Step(1);  // 0.8 s: the fade of the first ends
  EXPECT_EQ(Shown(tips), "two");
  EXPECT_FLOAT_EQ(tips->m_CenterTip->object()->localPosition().y, 0.f) << "starts from its anchor";
  Step(48);
  EXPECT_EQ(Shown(tips), "");
}

TEST_F(ToastTipsTest, WaitingTipsKeepArrivalOrderWithoutDuplicates) {
  TipsUI* tips = MakeTips();
  // "a" is shown at once and leaves the queue empty; "b" and "c" wait. The later "b" and "c" match
  // waiting tips and the later "a" matches the one on show, so all three are dropped.
  for (const char* t : {"a", "b", "c", "b", "a", "c"}) Raise(t);
  std::vector<std::string> waiting;
  for (const Dat_TipParam& p : tips->m_tipQueue[TipType::Center]) waiting.push_back(p.content);
  EXPECT_EQ(waiting, (std::vector<std::string>{"b", "c"}));
  Step(48);
  EXPECT_EQ(Shown(tips), "b");
  Step(48);
  EXPECT_EQ(Shown(tips), "c");
}

TEST_F(ToastTipsTest, OtherTipKindsAreDropped) {
  TipsUI* tips = MakeTips();
  // Only Center is handled: the other kinds neither show a line nor make one under m_Center.
  for (TipType kind : {TipType::Top, TipType::Bottom, TipType::Center_ClearTip}) Raise("x", kind);
  EXPECT_EQ(Shown(tips), "");
  EXPECT_FALSE(tips->m_CenterTipIsShow);
  EXPECT_EQ(tips->m_Center->childCount(), 1u) << "only the hidden template";
}

TEST_F(ToastTipsTest, TipsStopListeningWhenDestroyed) {
  TipsUI* tips = MakeTips();
  eng::Object::destroy(tips->object());
  // Gives the destruction a frame to take effect, so that the listener is gone before the next
  // event is raised.
  Step();
  Raise("after");  // must not reach the destroyed overlay
  EXPECT_EQ(ui().UIevents.ListenerCount(1, UIEventID::ShowTip), 0);
}

}  // namespace
}  // namespace uitest

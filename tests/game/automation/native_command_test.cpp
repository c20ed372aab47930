// The "native" command hands a named message and its text to SdkManager, the way the
// platform layer of a phone build does.
#include <gtest/gtest.h>

#include "eng/platform/prefs.hpp"
#include "game/services/sdk_manager.hpp"
#include "runner_fixture.hpp"
#include "tests/game/support/temp_dir.hpp"

namespace automation_test {
namespace {

class NativeCommand : public RunnerTest {
 protected:
  // The preferences and SdkManager are shared by the process and outlive a test. Each test
  // therefore opens a preference file in its own folder and calls Remove beforehand as well as
  // afterwards.
  void SetUp() override {
    RunnerTest::SetUp();
    eng::prefs().open(dir.file("prefs.json"));
    SdkManager::instance().Remove();
  }
  void TearDown() override {
    SdkManager::instance().Remove();
    eng::prefs().open("");
    RunnerTest::TearDown();
  }
  TempDir dir;
};

TEST_F(NativeCommand, DeliversTheMessageWithItsText) {
  int complete = 0, cancel = 0;
  // Both callbacks hold references to the counters of this test body, so neither may be called
  // once the body has ended.
  SdkManager::instance().OnAdsComplateHandle = [&] { ++complete; };
  SdkManager::instance().OnAdsCancelHandle = [&] { ++cancel; };
  const Json answer = Line(R"({"cmd":"native","message":"OnAdsComplateCallback","text":"complete"})");
  EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(cancel, 0);
  // Still answered with ok although no callback is left to run: ok says that the message was
  // delivered, not that something reacted to it.
  EXPECT_EQ(Line(R"({"cmd":"native","message":"OnAdsComplateCallback","text":"complete"})")["ok"], true);
  EXPECT_EQ(complete, 1) << "the first message cleared the callbacks";

  EXPECT_EQ(Line(R"({"cmd":"native","message":"OnComplateLogin","text":"google"})")["ok"], true);
  EXPECT_EQ(SdkManager::instance().GetChannelId(), 3);
}

TEST_F(NativeCommand, RefusesAnUnknownMessageAndABadText) {
  EXPECT_EQ(Error(Line(R"({"cmd":"native","message":"OnNothing"})")), "no native message named OnNothing");
  // The text is the number 3, which is refused rather than turned into a string. The last line
  // leaves out the message name itself.
  EXPECT_FALSE(Error(Line(R"({"cmd":"native","message":"OnShareSuccess","text":3})")).empty());
  EXPECT_FALSE(Error(Line(R"({"cmd":"native"})")).empty());
}

}  // namespace
}  // namespace automation_test

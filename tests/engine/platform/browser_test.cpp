// Web pages asked for by a headless run are recorded, never handed to a browser.
#include "eng/platform/browser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/platform/platform.hpp"
#include "platform_fixture.hpp"

namespace eng::test {
namespace {

using Urls = std::vector<std::string>;

class BrowserTest : public PlatformTest {
 protected:
  void SetUp() override { clearOpenedUrls(); }
  void TearDown() override { clearOpenedUrls(); }
};

TEST_F(BrowserTest, AHeadlessRunRecordsEachAddressInOrder) {
  ASSERT_TRUE(platform::headless());
  EXPECT_TRUE(openUrl("https://example.org/a"));
  EXPECT_TRUE(openUrl("https://example.org/b"));
  EXPECT_TRUE(openUrl("https://example.org/a"));
  EXPECT_EQ(openedUrls(), (Urls{"https://example.org/a", "https://example.org/b", "https://example.org/a"}));
  clearOpenedUrls();
  EXPECT_TRUE(openedUrls().empty());
}

}  // namespace
}  // namespace eng::test

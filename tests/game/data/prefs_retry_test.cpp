// Preferences the disk refuses are written again the way records are: when they change
// again, or after DataManager::kRetrySeconds of frames, never once a frame.
#include <gtest/gtest.h>

#include <string>

#include "eng/core/log.hpp"
#include "eng/platform/prefs.hpp"
#include "game/data/data_manager.hpp"
#include "game/data/save_flush.hpp"
#include "game/support/scene_fixture.hpp"
#include "game/support/temp_dir.hpp"
#include "support/disk_full.hpp"

namespace {

class PrefsRetry : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    saved = eng::prefs().path();
    eng::prefs().open(dir.file("prefs.json"));
  }
  void TearDown() override {
    eng::prefs().open(saved);
    SceneTest::TearDown();
  }
  // Frames as the game runs them: a step, then the frame-end flush. Returns the error
  // lines they logged.
  static int Frames(int n) {
    eng::log::LogCapture log;
    for (int i = 0; i < n; ++i) {
      Step();
      FlushSaves();
    }
    int errors = 0;
    for (const auto& e : log.entries()) errors += e.level == eng::log::Level::Error;
    return errors;
  }

  TempDir dir;
  std::string saved;
};

TEST_F(PrefsRetry, AFullDiskCostsOneAttemptPerRetryIntervalAndTheWriteLandsOnceThereIsRoom) {
  const int interval = static_cast<int>(DataManager::kRetrySeconds * 60);
  {
    DiskFull full;
    eng::prefs().setInt("LOCALDATA_HINTS", 0);
    // Three seconds of frames: the first attempt, and one more after the interval.
    EXPECT_EQ(Frames(180), 2);
    EXPECT_TRUE(eng::prefs().dirty());
    // A new change is tried at its frame's end, as a record's is.
    eng::prefs().setInt("LOCALDATA_HINTS", 1);
    EXPECT_EQ(Frames(1), 1);
  }
  Frames(interval + 2);
  EXPECT_FALSE(eng::prefs().dirty()) << "not written within one interval of the disk taking it";
  eng::Prefs reread;
  reread.open(dir.file("prefs.json"));
  EXPECT_EQ(reread.getInt("LOCALDATA_HINTS", -1), 1);
}

TEST_F(PrefsRetry, LeavingTriesAtOnce) {
  {
    DiskFull full;
    eng::prefs().setInt("LOCALDATA_HINTS", 0);
    Frames(1);
  }
  EXPECT_TRUE(eng::prefs().dirty());
  EXPECT_TRUE(FlushSaves(/*now=*/true));
  EXPECT_FALSE(eng::prefs().dirty());
}

}  // namespace

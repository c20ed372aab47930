// What a frame of the running game costs when little changes: an idle lobby draws nothing
// once it is still (and its frame stays exactly a full redraw), and a frame's changes to
// the saved records reach the disk once per record, at the frame's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "eng/core/object.hpp"
#include "eng/core/tween.hpp"
#include "eng/platform/renderer.hpp"
#include "eng/platform/window.hpp"
#include "game/config/constant.hpp"
#include "game/data/save_generations.hpp"
#include "tests/game/level/game_run_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using level_test::GameRunTest;

class FrameCostTest : public GameRunTest {
 protected:
  uint64_t Drawn() { return app->Display().renderer().stats().framesRasterised; }
  std::vector<uint32_t> Pixels() {
    eng::Renderer& r = app->Display().renderer();
    const eng::Vec2 size = r.outputSize();
    return {r.pixels(), r.pixels() + size_t(size.x) * size_t(size.y)};
  }
  // The lobby has made its entrance and nothing moves any more.
  void Still() {
    Run(R"({"cmd":"wait","seconds":4})");
    const uint64_t drawn = Drawn();
    Run(R"({"cmd":"wait","seconds":2})");
    ASSERT_EQ(Drawn(), drawn) << "the lobby still draws after six seconds";
  }
  std::string SaveDir() { return dir.file("data") + "/" + Constant::LOCAL_DATA_PATH + "/"; }
};

TEST_F(FrameCostTest, AnIdleLobbyDrawsNoFrameUntilAPointerOrATweenChangesIt) {
  render = true;
  Boot();
  ASSERT_GT(Drawn(), 0u);
  Still();
  if (HasFatalFailure()) return;

  // Its frame is what a full redraw gives.
  const std::vector<uint32_t> idle = Pixels();
  app->Display().renderer().invalidate();
  Run(R"({"cmd":"wait","seconds":0})");
  Run(R"({"cmd":"wait","seconds":0.02})");
  EXPECT_EQ(Pixels(), idle) << "the skipped frames left something a full redraw does not draw";

  // A tap opens the level map: drawn again (its ring pulses on the current level while it
  // shows); Back closes it, and the lobby is still again.
  uint64_t before = Drawn();
  Tap("btnLevelMap");
  EXPECT_GT(Drawn(), before) << "a pointer event that changes the screen is drawn";
  Run(R"({"cmd":"key","key":"back"})");
  ASSERT_FALSE(Dump("ui")["ui"]["lobby"]["levelmap"]);
  Still();
  if (HasFatalFailure()) return;

  // A tween on something shown.
  eng::Object* map = eng::Object::findAnywhere("btnSetting");
  ASSERT_NE(map, nullptr);
  before = Drawn();
  eng::scaleTo(map, 1.3f, 0.5f);
  Run(R"({"cmd":"wait","seconds":0.25})");
  EXPECT_GE(Drawn(), before + 10) << "a running tween is drawn every frame";
  Still();
}

// The win panel's next-level tap changes several records, some of them more than once in
// its frame (the level record three times, the player record twice, with others between);
// each is written once at the frame's end.
TEST_F(FrameCostTest, ATapThatChangesRecordsWritesThemAtTheFramesEnd) {
  level_test::OneColourLevel win, next;
  win.goals = {{1, 0, 3}};
  next.moves = 7;
  WriteLevel(1, win);
  WriteLevel(2, next);
  Boot();
  StartLevel(1);
  BottomPath(3);
  Settle();
  Run(R"({"cmd":"wait","seconds":1})");
  // Generations tell how often each record was written from here on.
  std::set<std::string> records;
  for (const auto& e : fs::directory_iterator(SaveDir())) {
    const save_generations::FileName f = save_generations::Classify(e.path().filename().string());
    if (f.kind == save_generations::FileName::Kind::Generation) fs::remove(e.path());
    if (f.kind == save_generations::FileName::Kind::Record) records.insert(f.record);
  }
  ASSERT_FALSE(records.empty());
  Tap("btnContinue");
  int written = 0;
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    written += fs::exists(SaveDir() + save_generations::Name(record, 1));
    EXPECT_FALSE(fs::exists(SaveDir() + save_generations::Name(record, 2))) << "written more than once";
  }
  EXPECT_GE(written, 1) << "the tap saved nothing";
}

}  // namespace

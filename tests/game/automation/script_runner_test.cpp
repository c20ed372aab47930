// The runner on a bare scene: refusing bad lines and going on, exit codes, quit, exact
// frame counts of wait, taps and raw pointer events through the event system, and the
// honest answers of commands whose subsystem is missing.
#include <gtest/gtest.h>

#include <sstream>

#include "eng/core/clock.hpp"
#include "eng/ui/button.hpp"
#include "eng/ui/event_system.hpp"
#include "game/core/event_ids.hpp"
#include "game/ui/ui_manager.hpp"
#include "runner_fixture.hpp"

namespace automation_test {
namespace {

using Log = std::vector<std::string>;

// Reads the runner's output as one JSON value per line. An answer spread over several lines, or
// other text among the answers, would make the parse throw and fail the test.
std::vector<Json> Answers(const std::string& out) {
  std::vector<Json> answers;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
  return answers;
}

// Both members point at string literals, which live as long as the program, so the cases can be
// copied freely by the test framework.
struct RefusedCase {
  const char* line;
  const char* error;  // part of the expected message
};

class RefusedLine : public RunnerTest, public ::testing::WithParamInterface<RefusedCase> {};

// Serves both suites below. Each case gets a fresh runner, so the failure count must be exactly 1.
// In the second suite, 4294967297 is 2^32 + 1: cut to 32 bits it would pass as level 1, so the
// check must be made on the full number.
TEST_P(RefusedLine, AnswersNotOkWithTheReason) {
  const Json answer = Line(GetParam().line);
  EXPECT_EQ(answer["ok"], false) << answer.dump();
  EXPECT_NE(Error(answer).find(GetParam().error), std::string::npos) << "got: " << answer.dump();
  EXPECT_EQ(runner->Failures(), 1);
}

// The cases go from the outside in: text that is not JSON, JSON that is not an object, a missing
// or unknown command, then bad arguments. The board has columns 0 to 6 and rows 0 to 8, so [7,0]
// and [0,9] are the first cells past each edge.
INSTANTIATE_TEST_SUITE_P(
    Parser, RefusedLine,
    ::testing::Values(RefusedCase{"{\"cmd\":\"wait\",", "not valid JSON"},
                      RefusedCase{"wait 1", "not valid JSON"},
                      RefusedCase{"[\"wait\",1]", "JSON object"},
                      RefusedCase{"{\"seconds\":1}", "no \"cmd\""},
                      RefusedCase{"{\"cmd\":7}", "no \"cmd\""},
                      RefusedCase{"{\"cmd\":\"jump\"}", "unknown command \"jump\""},
                      RefusedCase{"{\"cmd\":\"wait\"}", "\"seconds\" is missing"},
                      RefusedCase{"{\"cmd\":\"wait\",\"seconds\":-1}", "\"seconds\" must be from 0 to 3600 seconds"},
                      RefusedCase{"{\"cmd\":\"wait\",\"seconds\":\"1\"}", "number of seconds"},
                      RefusedCase{"{\"cmd\":\"settle\",\"timeout\":-2}", "\"timeout\" must be from 0 to 3600 seconds"},
                      RefusedCase{"{\"cmd\":\"tap\"}", "\"target\" is missing"},
                      RefusedCase{"{\"cmd\":\"tap\",\"target\":\"\"}", "non-empty string"},
                      RefusedCase{"{\"cmd\":\"pointer\",\"event\":\"hover\",\"at\":[0,0]}", "down, drag, up or click"},
                      RefusedCase{"{\"cmd\":\"pointer\",\"event\":\"down\",\"at\":[0]}", "[x, y]"},
                      RefusedCase{"{\"cmd\":\"path\",\"cells\":[]}", "non-empty list"},
                      RefusedCase{"{\"cmd\":\"path\",\"cells\":[[7,0]]}", "off the board"},
                      RefusedCase{"{\"cmd\":\"path\",\"cells\":[[0,9]]}", "off the board"},
                      RefusedCase{"{\"cmd\":\"path\",\"cells\":[[1.5,0]]}", "whole number"},
                      RefusedCase{"{\"cmd\":\"tap_cell\"}", "[column, row]"},
                      RefusedCase{"{\"cmd\":\"dump\",\"what\":\"everything\"}", "board, level, ui, data or all"},
                      RefusedCase{"{\"cmd\":\"start_level\",\"level\":0}", "\"level\" must be a whole number from 1 to 100000"},
                      RefusedCase{"{\"cmd\":\"screenshot\"}", "\"file\" is missing"}));

// Numbers beyond what a command can use are refused by name, never wrapped, cast or waited out.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, RefusedLine,
    ::testing::Values(RefusedCase{"{\"cmd\":\"start_level\",\"level\":4294967297}", "\"level\" must be a whole number from 1 to"},
                      RefusedCase{"{\"cmd\":\"start_level\",\"level\":-4294967295}", "\"level\" must be a whole number from 1 to"},
                      RefusedCase{"{\"cmd\":\"start_level\",\"level\":1e10}", "\"level\" must be a whole number from 1 to"},
                      RefusedCase{"{\"cmd\":\"start_level\",\"level\":18446744073709551615}", "\"level\" must be a whole"},
                      RefusedCase{"{\"cmd\":\"start_level\",\"level\":100001}", "\"level\" must be a whole number from 1 to 100000"},
                      RefusedCase{"{\"cmd\":\"tap_cell\",\"cell\":[4294967297,0]}", "[4294967297,0] is off the board"},
                      RefusedCase{"{\"cmd\":\"tap_cell\",\"cell\":[0,-4294967296]}", "is off the board"},
                      RefusedCase{"{\"cmd\":\"path\",\"cells\":[[0,0],[1e10,0]]}", "cell 1 [10000000000.0,0] is off"},
                      RefusedCase{"{\"cmd\":\"wait\",\"seconds\":1e300}", "\"seconds\" must be from 0 to 3600 seconds"},
                      RefusedCase{"{\"cmd\":\"wait\",\"seconds\":3600.5}", "\"seconds\" must be from 0 to 3600 seconds"},
                      RefusedCase{"{\"cmd\":\"settle\",\"timeout\":1e300}", "\"timeout\" must be from 0 to 3600 seconds"},
                      RefusedCase{"{\"cmd\":\"pointer\",\"event\":\"down\",\"at\":[1e300,0]}", "\"at\" must lie within"},
                      RefusedCase{"{\"cmd\":\"pointer\",\"event\":\"down\",\"at\":[0,-1e39]}", "\"at\" must lie within"}));

TEST_F(RunnerTest, RefusesALineNestedTooDeeplyAndGoesOn) {
  // Opens and closes 200000 arrays inside an otherwise valid wait command. Code that calls itself
  // once per level could run out of stack on it, so the line has to be refused by its depth.
  const std::string deep = "{\"cmd\":\"wait\",\"x\":" + std::string(200000, '[') + std::string(200000, ']') + ",\"seconds\":1}";
  std::istringstream in(deep + "\n{\"cmd\":\"wait\",\"seconds\":0.5}\n");
  std::ostringstream out;
  EXPECT_EQ(runner->Run(in, out), 1);
  const std::vector<Json> answers = Answers(out.str());
  ASSERT_EQ(answers.size(), 2u);
  // Compared as a whole, so the answer must hold nothing but these two fields.
  EXPECT_EQ(answers[0], Json::parse(R"({"ok":false,"error":"nested deeper than 128 levels"})"));
  EXPECT_EQ(answers[1]["frames"], 30);
}

TEST_F(RunnerTest, GoesOnAfterABadLineAndExitsWithOne) {
  // Three lines but two answers: the bad line is refused, the blank one is skipped, and the wait
  // still runs its 0.5 * 60 = 30 frames. The earlier failure keeps the exit code at 1.
  std::istringstream in("not json\n\n{\"cmd\":\"wait\",\"seconds\":0.5}\n");
  std::ostringstream out;
  EXPECT_EQ(runner->Run(in, out), 1);
  const std::vector<Json> answers = Answers(out.str());
  ASSERT_EQ(answers.size(), 2u) << "a blank line gets no answer";
  EXPECT_EQ(answers[0]["ok"], false);
  EXPECT_EQ(answers[1]["ok"], true);
  EXPECT_EQ(answers[1]["frames"], 30);
}

TEST_F(RunnerTest, ExitsWithZeroWhenEveryCommandWasOk) {
  // A wait of zero seconds is a valid command and gets its answer like any other.
  std::istringstream in("{\"cmd\":\"wait\",\"seconds\":0.1}\n{\"cmd\":\"wait\",\"seconds\":0}\n");
  std::ostringstream out;
  EXPECT_EQ(runner->Run(in, out), 0);
  EXPECT_EQ(Answers(out.str()).size(), 2u);
}

TEST_F(RunnerTest, QuitStopsReading) {
  // The last line would turn the exit code into 1 if it were read, and the wait would add 60
  // frames, so both checks below notice reading past quit.
  std::istringstream in("{\"cmd\":\"quit\"}\n{\"cmd\":\"wait\",\"seconds\":1}\nnot json\n");
  std::ostringstream out;
  const uint64_t before = host->FramesRun();
  EXPECT_EQ(runner->Run(in, out), 0) << "the lines after quit are never read";
  EXPECT_EQ(Answers(out.str()).size(), 1u);
  EXPECT_TRUE(runner->QuitRequested());
  EXPECT_LE(host->FramesRun(), before + 1) << "at most the start-up frame ran";
}

class WaitFrames : public RunnerTest, public ::testing::WithParamInterface<std::pair<double, uint64_t>> {};

TEST_P(WaitFrames, AdvancesExactlySecondsTimesSixty) {
  const auto [seconds, frames] = GetParam();
  // The clock's own frame count is taken as a second witness: the answer must report the number of
  // frames that really passed.
  const uint64_t before = eng::clock().frameCount();
  // Execute takes the parsed command, so a value such as 1.0 / 60 arrives as the exact double and
  // not by way of printed text.
  const Json answer = runner->Execute(Json{{"cmd", "wait"}, {"seconds", seconds}});
  EXPECT_EQ(answer["ok"], true);
  EXPECT_EQ(eng::clock().frameCount() - before, frames);
  EXPECT_EQ(answer["frames"], frames);
}

// 1.0 / 60 and 0.1 have no exact binary form, so the product with 60 must be turned into 1 and 6
// frames without losing one to cutting or gaining one by rounding up. 2.25 seconds are 135 frames.
INSTANTIATE_TEST_SUITE_P(Clock, WaitFrames,
                         ::testing::Values(std::pair{0.0, 0ull}, std::pair{1.0 / 60, 1ull}, std::pair{0.1, 6ull},
                                           std::pair{0.5, 30ull}, std::pair{2.25, 135ull}, std::pair{7.0, 420ull}));

TEST_F(RunnerTest, TapClicksAButtonThroughTheEventSystem) {
  eng::Object* panel = Box("Panel", {0, 200}, {600, 400});
  // Positions are relative to the parent's centre: Play lies at (100, 150) on the canvas, which is
  // inside Panel. It is created later and drawn on top, so the touch reaches it first.
  eng::Object* play = Box("Play", {100, -50}, {200, 100}, panel);
  int clicks = 0;
  play->addComponent<eng::Button>()->onClick.addListener([&] { ++clicks; });
  Log log;
  play->addComponent<PointerLog>(&log);

  const Json answer = Line(R"({"cmd":"tap","target":"Panel/Play"})");
  EXPECT_EQ(answer["ok"], true) << answer.dump();
  // The target may be given as the tail of a path, and the answer names the object by its full
  // path from the canvas.
  EXPECT_EQ(answer["object"], "Canvas/Panel/Play");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, (Log{"down Play", "up Play", "click Play"})) << "down and up come in separate frames, no drag";
}

TEST_F(RunnerTest, TapFindsTheActiveOneOfTwoSameNamedObjects) {
  // The inactive one is created first, so a search that stopped at the first object of that name
  // would pick the wrong one.
  eng::Object* hidden = Box("Close", {-200, 0}, {100, 100});
  eng::Object* shown = Box("Close", {200, 0}, {100, 100});
  int hiddenClicks = 0, shownClicks = 0;
  hidden->addComponent<eng::Button>()->onClick.addListener([&] { ++hiddenClicks; });
  shown->addComponent<eng::Button>()->onClick.addListener([&] { ++shownClicks; });
  hidden->setActive(false);

  EXPECT_EQ(Line(R"({"cmd":"tap","target":"Close"})")["ok"], true);
  EXPECT_EQ(hiddenClicks, 0);
  EXPECT_EQ(shownClicks, 1);
}

TEST_F(RunnerTest, TapOnALabelWithoutAHitAreaClicksItsButton) {
  eng::Object* play = Box("Play", {0, -300}, {200, 100});
  int clicks = 0;
  play->addComponent<eng::Button>()->onClick.addListener([&] { ++clicks; });
  // The label has no image and so nothing for the ray to hit. Its centre is the button's centre,
  // so the touch lands on Play, its parent, and counts as a tap on the label.
  eng::Object* label = eng::Object::create("Label", play);
  label->setRectSize({80, 40});

  EXPECT_EQ(Line(R"({"cmd":"tap","target":"Play/Label"})")["ok"], true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RunnerTest, TapRefusesMissingInactiveAndCoveredTargets) {
  eng::Object* gone = Box("Gone", {0, 0}, {100, 100});
  gone->setActive(false);
  // Under and Cover share the centre (0, 400), and a tap aims at the centre, so the touch would
  // land on Cover.
  eng::Object* under = Box("Under", {0, 400}, {100, 100});
  int clicks = 0;
  under->addComponent<eng::Button>()->onClick.addListener([&] { ++clicks; });
  Box("Cover", {0, 400}, {300, 300});  // drawn later, so on top

  const Json missing = Line(R"({"cmd":"tap","target":"Nowhere"})");
  EXPECT_EQ(missing["ok"], false);
  EXPECT_NE(Error(missing).find("no active object \"Nowhere\""), std::string::npos);
  // An inactive object is refused whether it is named alone, as here, or by its full path, as in
  // the next line.
  EXPECT_EQ(Line(R"({"cmd":"tap","target":"Gone"})")["ok"], false);
  EXPECT_EQ(Line(R"({"cmd":"tap","target":"Canvas/Gone"})")["ok"], false);
  const Json covered = Line(R"({"cmd":"tap","target":"Under"})");
  EXPECT_EQ(covered["ok"], false);
  EXPECT_NE(Error(covered).find("covered by Canvas/Cover"), std::string::npos) << covered.dump();
  EXPECT_EQ(clicks, 0) << "a refused tap sends nothing";
}

// A finger only touches what is drawn: a target whose centre lies off the canvas, or
// outside the mask of its scroll view, is refused even though nothing else covers it
// there (off the canvas nothing does; outside the mask only the panel behind the view).
TEST_F(RunnerTest, TapRefusesTargetsOffScreenOrClippedByTheirScrollView) {
  // The canvas reaches 512 to each side and 910 up and down from its centre. The View covers y
  // from -300 to 300, and only what lies in that span shows through its mask.
  eng::Object* panel = Box("Panel", {0, 0}, {800, 1400});
  eng::Object* view = Box("View", {0, 0}, {600, 600}, panel);
  view->addComponent<eng::RectMask2D>();
  eng::Object* content = eng::Object::create("Content", view);
  content->setRectSize({600, 1200});
  content->setAnchoredPosition({0, 300});  // its upper half has scrolled out above the view
  Log log;
  // The panel logs too, so a refused tap that was sent all the same and landed behind the view
  // would still leave a trace.
  panel->addComponent<PointerLog>(&log);
  int presses = 0;
  // With Content moved up by 300, Shown lies at y = -200 + 300 = 100, inside the view. Hidden lies
  // at 500 + 300 = 800, above the mask but still on the canvas, so it must be refused as clipped
  // and not as off screen.
  for (auto [name, pos] : {std::pair{"Shown", eng::Vec2{0, -200}}, std::pair{"Hidden", eng::Vec2{0, 500}}}) {
    eng::Object* item = Box(name, pos, {200, 100}, content);
    item->addComponent<eng::Button>()->onClick.addListener([&] { ++presses; });
    item->addComponent<PointerLog>(&log);
  }
  // Its centre is at x = 1024, twice as far out as the canvas edge at 512, and even its left side
  // at 924 lies outside.
  eng::Object* aside = Box("Aside", {1024, 0}, {200, 200});  // where the next page would be
  aside->addComponent<eng::Button>()->onClick.addListener([&] { ++presses; });

  const Json offScreen = Line(R"({"cmd":"tap","target":"Aside"})");
  EXPECT_EQ(offScreen["ok"], false);
  EXPECT_NE(Error(offScreen).find("\"Aside\" is off screen"), std::string::npos) << offScreen.dump();
  const Json clipped = Line(R"({"cmd":"tap","target":"Hidden"})");
  EXPECT_EQ(clipped["ok"], false);
  EXPECT_NE(Error(clipped).find("\"Hidden\" is clipped by Canvas/Panel/View"), std::string::npos) << clipped.dump();
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(log, Log{}) << "a refused tap sends nothing";

  // Comes last, with the log still empty, so the three entries below can only stem from this tap.
  // It also shows that the view does not block the items inside its mask.
  const Json shown = Line(R"({"cmd":"tap","target":"Shown"})");
  EXPECT_EQ(shown["ok"], true) << shown.dump();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(log, (Log{"down Shown", "up Shown", "click Shown"}));
}

TEST_F(RunnerTest, PointerEventsReachTheHandlerUnderThem) {
  Log log;
  Box("Pad", {0, 0}, {400, 400})->addComponent<PointerLog>(&log);
  // The first four lines make up one touch by hand. The last one is a whole touch in a single
  // command and appears in the log as down, up and click.
  for (const char* line : {R"({"cmd":"pointer","event":"down","at":[0,0]})",
                           R"({"cmd":"pointer","event":"drag","at":[60,0]})",
                           R"({"cmd":"pointer","event":"drag","at":[120,0]})",
                           R"({"cmd":"pointer","event":"up","at":[120,0]})",
                           R"({"cmd":"pointer","event":"click","at":[-50,50]})"}) {
    const Json answer = Line(line);
    EXPECT_EQ(answer["ok"], true) << line;
    EXPECT_EQ(answer["hit"], "Canvas/Pad") << line;
  }
  // The dragged touch ends with up and no click, and the events after it belong to the click
  // command.
  EXPECT_EQ(log, (Log{"down Pad", "drag Pad", "drag Pad", "up Pad", "down Pad", "up Pad", "click Pad"}));
  // The point is on the canvas but outside Pad, which reaches 200 from the centre. Unlike tap, a
  // raw pointer event has no target to miss, so an empty spot is a success with a null hit.
  const Json outside = Line(R"({"cmd":"pointer","event":"click","at":[480,800]})");
  EXPECT_EQ(outside["ok"], true);
  EXPECT_TRUE(outside["hit"].is_null());
}

TEST_F(RunnerTest, BackKeyReachesTheBackListenersOnce) {
  int backs = 0;
  // The listener refers to the local counter, so its id is kept and it is removed at the end of
  // the test, while the host's event system is still alive.
  const int id = host->Events().onBack.addListener([&] { ++backs; });
  EXPECT_EQ(Line(R"({"cmd":"key","key":"back"})")["ok"], true);
  EXPECT_EQ(backs, 1);
  const Json bad = Line(R"({"cmd":"key","key":"home"})");
  EXPECT_EQ(bad["ok"], false);
  EXPECT_EQ(backs, 1) << "a refused key sends nothing";
  host->Events().onBack.removeListener(id);
}

TEST_F(RunnerTest, MissingSubsystemsAnswerNotAvailable) {
  // The scene has neither a level nor a listener for the start events, and both commands have to
  // say so instead of claiming success.
  for (const char* line : {R"({"cmd":"dump","what":"level"})", R"({"cmd":"start_level","level":3})"}) {
    const Json answer = Line(line);
    EXPECT_EQ(answer["ok"], false) << line;
    EXPECT_NE(Error(answer).find("not available yet"), std::string::npos) << answer.dump();
  }
  const Json board = Line(R"({"cmd":"path","cells":[[0,0],[1,0],[2,0]]})");
  EXPECT_EQ(board["ok"], false);
  EXPECT_EQ(Line(R"({"cmd":"screenshot","file":"/tmp/never.png"})")["ok"], false) << "a bare scene draws nothing";
}

TEST_F(RunnerTest, DumpAllNamesEverySectionItCouldNotRead) {
  const Json answer = Line(R"({"cmd":"dump","what":"all"})");
  EXPECT_EQ(answer["ok"], false);
  // Each section has its key in the answer even when it could not be read, so a reader can look
  // all four up without testing for them first.
  for (const char* section : {"board", "level", "ui", "data"}) EXPECT_TRUE(answer.contains(section)) << section;
  // The reasons are gathered in a single error text: the first failing section must not keep the
  // later ones from being reported.
  for (const char* reason : {"level state", "window manager", "saved data"})
    EXPECT_NE(Error(answer).find(reason), std::string::npos) << Error(answer);
}

TEST_F(RunnerTest, StartLevelRaisesWhatThePlayButtonRaises) {
  std::vector<int> started;
  // Counts how often OnClickLevel is raised. It does not hold a level number.
  int clickedLevel = 0;
  struct Listener {
    std::vector<int>* started;
    int* clicked;
    void Start(int level) { started->push_back(level); }
    void Clicked() { ++*clicked; }
  } listener{&started, &clickedLevel};
  UIEvent& bus = UIManager::instance().UIevents;
  // With these two listeners on the bus, the command that is refused as not available on the bare
  // scene is accepted. One event carries the level and the other carries nothing.
  bus.AddEvent(UIEventID::StartNewGame, &listener, &Listener::Start);
  bus.AddEvent(UIEventID::OnClickLevel, &listener, &Listener::Clicked);

  const Json answer = Line(R"({"cmd":"start_level","level":12})");
  EXPECT_EQ(answer["ok"], true) << answer.dump();
  // The list must hold exactly one entry, so raising the start event twice would fail here as well
  // as raising it with another level.
  EXPECT_EQ(started, std::vector<int>{12});
  EXPECT_EQ(clickedLevel, 1);
  // The bus belongs to a shared manager and was given the address of the local listener, so the
  // listeners must be gone before this test body ends.
  bus.Remove();
}

}  // namespace
}  // namespace automation_test

// path, tap, tap_cell, pointer, key, focus: input through the input queue, one event per
// frame, exactly as a finger (or the window) would deliver it.
#include <cmath>
#include <nlohmann/json.hpp>

#include "eng/core/object.hpp"
#include "eng/ui/application.hpp"
#include "eng/platform/canvas.hpp"
#include "game/automation/board_state.hpp"
#include "game/automation/object_lookup.hpp"
#include "game/automation/script_args.hpp"
#include "game/automation/script_commands.hpp"
#include "game/board/base_tile.hpp"
#include "game/board/tile_manager.hpp"

namespace {

using Type = eng::PointerInput::Type;

// Where the drag events between two cell centres fall, as fractions of the way. None lies
// near the corner between cells, so a diagonal step never brushes a third tile.
constexpr float kDragSteps[] = {0.3f, 0.7f, 1.0f};

Json HitJson(const eng::Object* hit) { return hit ? Json(hit->path()) : Json(nullptr); }

// Down, frame, up, frame: a tap that the event system sees as a click.
bool Click(ScriptRunner& runner, eng::Vec2 at, std::string& error) {
  return runner.Send(Type::Down, at, error) && runner.Send(Type::Up, at, error);
}

eng::Vec2 CellPoint(CellPos cell) {
  std::optional<eng::Vec2> p = CellCanvasPosition(cell);
  if (!p) Refuse(BoardMissingReason());
  return *p;
}

bool Drag(ScriptRunner& runner, const std::vector<CellPos>& cells, std::string& error) {
  eng::Vec2 from = CellPoint(cells.front());
  if (!runner.Send(Type::Down, from, error)) return false;
  for (std::size_t i = 1; i < cells.size(); ++i) {
    const eng::Vec2 to = CellPoint(cells[i]);
    for (float t : kDragSteps)
      if (!runner.Send(Type::Move, from + (to - from) * t, error)) return false;
    from = to;
  }
  return true;
}

std::string Quoted(const std::string& target) { return "\"" + target + "\""; }

// Why a touch at the centre of `object` would not press it; empty when it would.
std::string Unreachable(ScriptRunner& runner, const eng::Object& object, const std::string& target) {
  const eng::Vec2 at = ObjectCentre(object);
  if (!OnScreen(at))
    return Quoted(target) + " is off screen (its centre [" + std::to_string(std::lround(at.x)) + "," +
           std::to_string(std::lround(at.y)) + "] lies outside the canvas)";
  if (const eng::Object* clip = ClippedAt(object, at)) return Quoted(target) + " is clipped by " + clip->path();
  const eng::Object* hit = TopHit(runner.Host().Events(), at);
  if (!hit) return Quoted(target) + " has nothing a touch can hit at its centre";
  if (!TouchReaches(hit, &object)) return Quoted(target) + " is covered by " + hit->path();
  return {};
}

// The first match that a touch at its centre reaches; otherwise why the first one is not.
eng::Object* Reachable(ScriptRunner& runner, const std::string& target) {
  std::vector<eng::Object*> matches;
  FindActiveObjects(target, matches);
  if (matches.empty()) Refuse("no active object " + Quoted(target));
  for (eng::Object* o : matches)
    if (Unreachable(runner, *o, target).empty()) return o;
  Refuse(Unreachable(runner, *matches.front(), target));
}

}  // namespace

Json RunPath(ScriptRunner& runner, const Json& command) {
  const std::vector<CellPos> cells = CellsArg(command, "cells");
  const std::string missing = BoardMissingReason();
  if (!missing.empty()) return FailAnswer(missing);
  std::string error;
  if (!Drag(runner, cells, error)) return FailAnswer(error);
  Json linked = SelectedCells();  // what the board took, read before the release consumes it
  if (!runner.Send(Type::Up, CellPoint(cells.back()), error)) return FailAnswer(error);
  Json answer = OkAnswer();
  answer["linked"] = std::move(linked);
  return answer;
}

Json RunTap(ScriptRunner& runner, const Json& command) {
  const std::string target = StringArg(command, "target");
  eng::Object* object = Reachable(runner, target);
  const std::string path = object->path();
  const eng::Vec2 at = ObjectCentre(*object);
  std::string error;
  if (!Click(runner, at, error)) return FailAnswer(error);
  Json answer = OkAnswer();
  answer["object"] = path;
  return answer;
}

Json RunTapCell(ScriptRunner& runner, const Json& command) {
  const CellPos cell = CellArg(command.contains("cell") ? command["cell"] : Json(), "\"cell\"");
  const std::string missing = BoardMissingReason();
  if (!missing.empty()) return FailAnswer(missing);
  const BaseTile* tile = TileManager::instance().QueryTile(cell.x, cell.y);
  const std::string code = TileCode(tile);
  if (code == "W" || code == "E" || !tile->Object())
    return FailAnswer("no tile in cell [" + std::to_string(cell.x) + "," + std::to_string(cell.y) + "] (" + code + ")");
  const eng::Vec2 at = CellPoint(cell);
  Json answer = OkAnswer();
  answer["hit"] = HitJson(TopHit(runner.Host().Events(), at));
  std::string error;
  if (!Click(runner, at, error)) return FailAnswer(error);
  return answer;
}

Json RunPointer(ScriptRunner& runner, const Json& command) {
  const std::string event = StringArg(command, "event");
  const eng::Vec2 at = PointArg(command, "at");
  Json answer = OkAnswer();
  answer["hit"] = HitJson(TopHit(runner.Host().Events(), at));
  std::string error;
  bool sent = false;
  if (event == "down") sent = runner.Send(Type::Down, at, error);
  else if (event == "drag") sent = runner.Send(Type::Move, at, error);
  else if (event == "up") sent = runner.Send(Type::Up, at, error);
  else if (event == "click") sent = Click(runner, at, error);
  else Refuse("\"event\" must be down, drag, up or click");
  return sent ? answer : FailAnswer(error);
}

// {"cmd":"locate","cell":[x,y]} or {"cmd":"locate","target":"NAME"}: where a finger would
// touch it, for a driver that sends real touches (a browser, a phone): `at` in canvas
// units, `pixel` in output pixels from the top-left and `output` the output's size. No
// frame runs.
Json RunLocate(ScriptRunner& runner, const Json& command) {
  eng::Vec2 at;
  if (command.contains("cell")) {
    const CellPos cell = CellArg(command["cell"], "\"cell\"");
    const std::string missing = BoardMissingReason();
    if (!missing.empty()) return FailAnswer(missing);
    at = CellPoint(cell);
  } else if (command.contains("target")) {
    const std::string target = StringArg(command, "target");
    at = ObjectCentre(*Reachable(runner, target));
  } else {
    Refuse("locate needs \"cell\" or \"target\"");
  }
  Json answer = OkAnswer();
  answer["at"] = {at.x, at.y};
  const eng::CanvasMapping* canvas = runner.Host().Canvas();
  if (!canvas) {
    Json failed = FailAnswer("nothing is drawn here: there are no output pixels");
    failed["at"] = answer["at"];
    return failed;
  }
  const eng::Vec2 px = canvas->canvasToPixel(at);
  const eng::Vec2 out = canvas->outputSize();
  answer["pixel"] = {px.x, px.y};
  answer["output"] = {out.x, out.y};
  return answer;
}

// {"cmd":"key","key":"back"}: the Back key (Escape on a keyboard), then one frame.
Json RunKey(ScriptRunner& runner, const Json& command) {
  const std::string key = StringArg(command, "key");
  if (key != "back") Refuse("\"key\" must be back");
  runner.Host().Input().push(eng::KeyInput{eng::KeyInput::Back});
  if (!runner.Host().Frame()) return FailAnswer("the game stopped: " + runner.Host().StopReason());
  return OkAnswer();
}

// {"cmd":"focus","state":"lost"|"gained"}: the window losing or gaining focus (the app
// going to the background and back), through the input queue as the window's own event
// goes, then one frame.
Json RunFocus(ScriptRunner& runner, const Json& command) {
  const std::string state = StringArg(command, "state");
  if (state != "lost" && state != "gained") Refuse("\"state\" must be lost or gained");
  runner.Host().Input().push(eng::FocusInput{state == "gained"});
  if (!runner.Host().Frame()) return FailAnswer("the game stopped: " + runner.Host().StopReason());
  Json answer = OkAnswer();
  answer["paused"] = eng::application().paused();
  return answer;
}

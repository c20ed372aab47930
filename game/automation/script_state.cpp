// dump, screenshot, quit, start_level.
#include <nlohmann/json.hpp>

#include "game/automation/script_args.hpp"
#include "game/automation/script_commands.hpp"
#include "game/automation/state_dump.hpp"
#include "game/core/event_ids.hpp"
#include "game/level/game_controller.hpp"
#include "game/level/wnd_start.hpp"
#include "game/ui/ui_manager.hpp"

namespace {

// Levels above the authored ones replay random maps, so there is no last level; the bound
// keeps level arithmetic (the next level, star sums) far from overflowing an int.
constexpr int kMaxStartLevel = 100000;

struct SectionDef {
  const char* name;
  DumpSection (*read)();
};
constexpr SectionDef kSections[] = {
    {"board", DumpBoard},
    {"level", DumpLevel},
    {"ui", DumpUi},
    {"data", DumpData},
};

// Sections nest under their names, so one reader serves "board" and "all" alike.
Json Dump(const std::string& what) {
  Json answer = OkAnswer();
  std::string missing;
  bool found = false;
  for (const SectionDef& def : kSections) {
    if (what != "all" && what != def.name) continue;
    found = true;
    DumpSection s = def.read();
    answer[def.name] = std::move(s.fields);
    for (const std::string& m : s.missing) missing += (missing.empty() ? "" : "; ") + m;
  }
  if (!found) Refuse("\"what\" must be board, level, ui, data or all");
  if (missing.empty()) return answer;
  answer["ok"] = false;
  answer["error"] = missing;
  return answer;
}

}  // namespace

Json RunDump(ScriptRunner&, const Json& command) {
  return Dump(command.contains("what") ? StringArg(command, "what") : std::string("all"));
}

Json RunScreenshot(ScriptRunner& runner, const Json& command) {
  const std::string file = StringArg(command, "file");
  std::string error;
  if (!runner.Host().Screenshot(file, error)) return FailAnswer("cannot write the screenshot " + file + ": " + error);
  Json answer = OkAnswer();
  answer["file"] = file;
  return answer;
}

Json RunQuit(ScriptRunner& runner, const Json&) {
  runner.RequestQuit();
  return OkAnswer();
}

// The play button of the level start panel: the lobby and the panel close, the lobby
// hears OnClickLevel and the in-game screen StartNewGame(level). Without a listener for
// StartNewGame there is no in-game screen to start anything. A level whose file does not
// load sends the player back to the lobby; the answer says so.
Json RunStartLevel(ScriptRunner& runner, const Json& command) {
  const int level = IntArg(command, "level", 1, kMaxStartLevel);
  if (!UIManager::HasInstance() || UIManager::instance().UIevents.ListenerCount(1, UIEventID::StartNewGame) == 0)
    return NotAvailable("the in-game screen (level start)");
  // Every start the level controller takes up is a new attempt; one that ends over at
  // once is a level that could not be opened.
  auto attempt = [] { return GameController::HasInstance() ? GameController::instance().Attempt() : 0; };
  const int before = attempt();
  WndStart::StartLevel(level);
  std::string error;
  if (!runner.Step(1, error)) return FailAnswer(error);
  const bool refused = attempt() != before && GameController::instance().IsOver();
  Json answer = refused ? FailAnswer("level " + std::to_string(level) + " could not be opened (back in the lobby)")
                        : OkAnswer();
  answer["level"] = level;
  return answer;
}

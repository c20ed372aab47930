/*
 * Turns script lines into handler calls and handler results into answer lines. Run reads a line,
 * ExecuteLine parses it, and Execute finds the handler in kCommands and calls it; the handler
 * comes back to the runner through Step, Send or Host to let frames pass. A ScriptError thrown on
 * the way becomes a failure answer in Execute, so one bad command does not end the script. These
 * paths share the command and failure counters, and the failure count decides the exit code of
 * Run.
 */
#include "game/automation/script_runner.hpp"

#include <array>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "eng/core/json_parse.hpp"
#include "game/automation/script_args.hpp"
#include "game/automation/script_commands.hpp"

namespace {

// The array size must equal the number of rows: with fewer rows the rest would be empty entries
// that FindScriptCommand still compares against.
constexpr std::array<ScriptCommand, 15> kCommands{{
    {"wait", RunWait},
    {"settle", RunSettle},
    {"start_level", RunStartLevel},
    {"path", RunPath},
    {"tap", RunTap},
    {"tap_cell", RunTapCell},
    {"pointer", RunPointer},
    {"locate", RunLocate},
    {"key", RunKey},
    {"focus", RunFocus},
    {"dump", RunDump},
    {"screenshot", RunScreenshot},
    {"quit", RunQuit},
    {"clock", RunClock},
    {"native", RunNative},
}};

// "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 5: ..."
// without the parser's tag.
std::string ParseProblem(std::string problem) {
  const std::size_t tag = problem.find("[json.exception.");
  const std::size_t end = problem.find("] ", tag);
  // The erased span includes the closing bracket and the space after it, hence end + 2.
  if (tag != std::string::npos && end != std::string::npos) problem.erase(tag, end + 2 - tag);
  return problem;
}

bool Blank(std::string_view line) { return line.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

std::span<const ScriptCommand> ScriptCommands() { return kCommands; }

const ScriptCommand* FindScriptCommand(std::string_view name) {
  for (const ScriptCommand& c : kCommands)
    if (name == c.name) return &c;
  return nullptr;
}

Json OkAnswer() { return Json{{"ok", true}}; }
Json FailAnswer(const std::string& error) { return Json{{"ok", false}, {"error", error}}; }
Json NotAvailable(const std::string& what) { return FailAnswer(what + " not available yet"); }

// host_ is set from ownedHost_, so ownedHost_ must stay declared before it in the class.
ScriptRunner::ScriptRunner(GameApp& app) : ownedHost_(std::make_unique<GameAppHost>(app)), host_(ownedHost_.get()) {}
ScriptRunner::ScriptRunner(ScriptHost& host) : host_(&host) {}
ScriptRunner::~ScriptRunner() = default;

Json ScriptRunner::Execute(const Json& command) {
  ++commands_;
  Json answer;
  try {
    // Refuse has to leave by exception: the lines below use cmd and c without testing them again.
    if (!command.is_object()) Refuse("a command is a JSON object");
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) Refuse("the command has no \"cmd\" name");
    const ScriptCommand* c = FindScriptCommand(cmd->get<std::string>());
    if (!c) Refuse("unknown command \"" + cmd->get<std::string>() + "\"");
    answer = c->run(*this, command);
  } catch (const ScriptError& e) {
    answer = FailAnswer(e.what());
  } catch (const std::exception& e) {  // a JSON type error in a handler, a failed allocation
    answer = FailAnswer(std::string("internal error: ") + e.what());
  }
  if (!answer.value("ok", false)) ++failures_;
  return answer;
}

Json ScriptRunner::ExecuteLine(std::string_view line) {
  if (Blank(line)) return nullptr;
  std::string problem;
  std::optional<Json> command = eng::parseJson<Json>(line, &problem);
  if (!command) {
    // Text that does not parse never reaches Execute, so it is counted here.
    ++commands_;
    ++failures_;
    return FailAnswer(ParseProblem(std::move(problem)));
  }
  return Execute(*command);
}

int ScriptRunner::Run(std::istream& in, std::ostream& out) {
  std::string line, error;
  // The start-up sequence runs in the first frame; a game that cannot start reads no
  // script (the caller reports why).
  if (host_->FramesRun() == 0 && !Step(1, error)) return 1;
  // quit_ is tested before the next read, so the answer to quit is still written and later lines
  // stay unread.
  while (!quit_ && std::getline(in, line)) {
    Json answer = ExecuteLine(line);
    if (answer.is_null()) continue;
    // Indent -1 keeps the answer on one line. The replace handler substitutes invalid UTF-8, where
    // the default one would throw.
    out << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
  }
  return failures_ == 0 ? 0 : 1;
}

bool ScriptRunner::Step(uint64_t frames, std::string& error) {
  for (uint64_t i = 0; i < frames; ++i) {
    if (!host_->Frame()) {
      error = host_->StopReason();
      if (error.empty()) error = "the game stopped";
      return false;
    }
  }
  return true;
}

bool ScriptRunner::Send(eng::PointerInput::Type type, eng::Vec2 at, std::string& error) {
  host_->Input().push(eng::PointerInput{type, kFingerId, at, true});
  return Step(1, error);
}

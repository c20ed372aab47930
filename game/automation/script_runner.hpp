// ScriptRunner: the automation interface. Reads JSON commands, drives the game through its
// real input path (pointer events into the input queue, dispatched by the EventSystem at
// the start of the next frame, exactly like the mouse or a finger) and answers each
// command with one JSON object. The command set and the answer fields are a public
// contract (README, "Automation interface"); keep them stable.
//
//   ScriptRunner runner(app);                                  // in-process (playtest bot)
//   Json answer = runner.Execute(Json::parse(R"({"cmd":"wait","seconds":1})"));
//   int code = runner.Run(std::cin, std::cout);                // linkfall --script -
//
// Answers: {"ok":true, ...fields} or {"ok":false,"error":"...", ...fields read so far}.
// A line that is not JSON, not an object, or names no known command answers ok:false and
// the runner goes on. Run() returns 0 when every command was ok, 1 otherwise; it stops at
// "quit" or at the end of the input. Blank lines are skipped and get no answer.
// Time: every frame the runner asks for is one fixed 1/60 s step; the first command runs
// after the game's first frame (the start-up sequence), which Run() steps if needed.
// Pointer: the runner is one finger (touch pointer 1); each event is followed by a frame.
// Not supported: several fingers, keyboard keys, commands running concurrently.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "eng/core/math.hpp"
#include "eng/platform/input.hpp"
#include "game/automation/script_host.hpp"

using Json = nlohmann::ordered_json;

class ScriptRunner {
 public:
  explicit ScriptRunner(GameApp& app);     // drives the booted game
  explicit ScriptRunner(ScriptHost& host);  // drives any host (tests: SceneHost)
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // One command object -> its answer. Never throws.
  Json Execute(const Json& command);
  // One line of text -> its answer; null for a blank line (no answer is written).
  Json ExecuteLine(std::string_view line);
  // Reads lines until "quit" or end of input, writing one answer line each (flushed).
  // Returns the exit code: 0 when every command was ok, 1 otherwise.
  int Run(std::istream& in, std::ostream& out);

  bool QuitRequested() const { return quit_; }
  int Failures() const { return failures_; }  // commands answered ok:false so far
  int Commands() const { return commands_; }

  // ---- for the commands ----
  ScriptHost& Host() { return *host_; }
  // Runs `frames` frames; false (with `error`) when the game stopped on the way.
  bool Step(uint64_t frames, std::string& error);
  // Pushes one pointer event of the runner's finger at canvas position `at`, then runs a
  // frame so that it is dispatched. False (with `error`) when the game stopped.
  bool Send(eng::PointerInput::Type type, eng::Vec2 at, std::string& error);
  void RequestQuit() { quit_ = true; }

  static constexpr int kFingerId = 1;
  static constexpr int kFramesPerSecond = 60;

 private:
  std::unique_ptr<ScriptHost> ownedHost_;
  ScriptHost* host_;
  int failures_ = 0, commands_ = 0;
  bool quit_ = false;
};

// The command table of the script runner: one row per command, name -> handler. Each
// handler reads its arguments (throwing ScriptError on a bad one), does its work through
// the runner and returns the answer. A subsystem that is not in the game yet answers
// ok:false "... not available yet" (see NotAvailable), never a made-up value.
//
//   script_time.cpp    wait, settle
//   script_input.cpp   path, tap, tap_cell, pointer, key, focus, locate
//   script_state.cpp   dump, screenshot, quit, start_level
//   script_clock.cpp   clock
//   script_native.cpp  native
#pragma once
#include <span>
#include <string>

#include "game/automation/script_runner.hpp"

using ScriptHandler = Json (*)(ScriptRunner& runner, const Json& command);

struct ScriptCommand {
  const char* name;
  ScriptHandler run;
};

std::span<const ScriptCommand> ScriptCommands();
const ScriptCommand* FindScriptCommand(std::string_view name);  // null when unknown

Json OkAnswer();                                  // {"ok":true}
Json FailAnswer(const std::string& error);        // {"ok":false,"error":error}
Json NotAvailable(const std::string& what);       // ok:false "<what> not available yet"

Json RunWait(ScriptRunner& runner, const Json& command);
Json RunSettle(ScriptRunner& runner, const Json& command);
Json RunPath(ScriptRunner& runner, const Json& command);
Json RunTap(ScriptRunner& runner, const Json& command);
Json RunTapCell(ScriptRunner& runner, const Json& command);
Json RunPointer(ScriptRunner& runner, const Json& command);
Json RunKey(ScriptRunner& runner, const Json& command);
Json RunFocus(ScriptRunner& runner, const Json& command);
Json RunLocate(ScriptRunner& runner, const Json& command);
Json RunDump(ScriptRunner& runner, const Json& command);
Json RunScreenshot(ScriptRunner& runner, const Json& command);
Json RunQuit(ScriptRunner& runner, const Json& command);
Json RunStartLevel(ScriptRunner& runner, const Json& command);
Json RunClock(ScriptRunner& runner, const Json& command);
Json RunNative(ScriptRunner& runner, const Json& command);

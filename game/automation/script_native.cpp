// {"cmd":"native","message":NAME,"text":TEXT}: a message from the native side of the
// application, as a phone build's platform layer would send it, then one frame.
#include <nlohmann/json.hpp>

#include "game/automation/script_args.hpp"
#include "game/automation/script_commands.hpp"
#include "game/services/sdk_manager.hpp"

Json RunNative(ScriptRunner& runner, const Json& command) {
  const std::string message = StringArg(command, "message");
  std::string text;
  if (command.contains("text")) {
    if (!command["text"].is_string()) Refuse("\"text\" must be a string");
    text = command["text"].get<std::string>();
  }
  if (!SdkManager::instance().Deliver(message, text)) return FailAnswer("no native message named " + message);
  if (!runner.Host().Frame()) return FailAnswer("the game stopped: " + runner.Host().StopReason());
  Json answer = OkAnswer();
  answer["message"] = message;
  return answer;
}

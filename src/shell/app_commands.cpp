// SPDX-License-Identifier: MIT
#include "app_commands.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "utf8.h"

namespace sumlet::shell {
namespace {

using nlohmann::json;

// nlohmann::json's at throws for a missing key, and get_ref throws for a value that is not a
// string.
const std::string& text_arg(const json& args, const char* name) { return args.at(name).get_ref<const std::string&>(); }

// The page's update switch is the only variable it may read, so no other part of the environment leaks.
json env_var(const std::string& name) {
  // Any other name answers null, the same as an unset variable, so the page cannot tell the two
  // apart.
  if (name != "DISABLE_UPDATE") return nullptr;
  const char* value = std::getenv("DISABLE_UPDATE");
  // A value that is not valid UTF-8 is answered as null too, because a json string must hold UTF-8
  // text.
  if (value == nullptr || !is_valid_utf8(value)) return nullptr;
  return value;
}

}  // namespace

void add_app_commands(CommandBridge& bridge, ManagedAppState& state, StateFile file) {
  const ArgRule text{"text", ArgType::String};
  const ArgRule state_text{"json", ArgType::String};
  const ArgRule name{"name", ArgType::String};

  // One writer serves both save commands, and it copies file, so it does not depend on the
  // caller's StateFile living on.
  auto save = [file](const json& args) -> json {
    file.write(text_arg(args, "json"));
    return nullptr;
  };

  std::vector<Command> commands{
      {"calc_json",
       CommandKind::Worker,
       {text},
       [&state](const json& args) -> json {
         // The calculator runs only under the state lock, so requests from worker threads never
         // use it at the same time.
         return state.with_lock([&](AppState& app) { return app.calculator.calc_json(text_arg(args, "text")); });
       }},
      {"calculate",
       CommandKind::Worker,
       {text},
       [&state](const json& args) -> json {
         return state.with_lock([&](AppState& app) {
           return app.calculator.calculate_format(text_arg(args, "text"), app.format_options);
         });
       }},
      {"get_state", CommandKind::Worker, {}, [file](const json&) -> json { return file.read(); }},
      {"save_state", CommandKind::Worker, {state_text}, save},
      {"save_state_sync", CommandKind::MainThread, {state_text}, save},
      {"get_env_var",
       CommandKind::MainThread,
       {name},
       [](const json& args) -> json { return env_var(text_arg(args, "name")); }},
  };
  // The calculator commands keep only a reference to state, so it has to outlive every command
  // moved into the bridge here.
  for (Command& command : commands) bridge.add(std::move(command));
}

}  // namespace sumlet::shell

// SPDX-License-Identifier: MIT
#include "bridge/command_bridge.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace sumlet::shell {

void CommandBridge::add(Command command) {
  // Copied before the move, because the message below still needs the name after the command has
  // gone into the map.
  std::string name = command.name;
  // try_emplace leaves an existing entry untouched, so the first command registered under a name
  // keeps it.
  if (!commands_.try_emplace(name, std::move(command)).second) {
    throw std::invalid_argument("command " + name + " is already registered");
  }
}

// The map's std::less<> comparator lets find take the string_view without building a std::string.
std::optional<CommandKind> CommandBridge::kind(std::string_view name) const {
  auto found = commands_.find(name);
  if (found == commands_.end()) return std::nullopt;
  return found->second.kind;
}

CommandResult CommandBridge::dispatch(std::string_view name, const nlohmann::json& args) const {
  auto found = commands_.find(name);
  if (found == commands_.end()) return CommandResult::failure("command " + std::string(name) + " not found");
  const Command& command = found->second;

  // The args must be an object before any rule is checked; e.g. [1] answers "expected object, got
  // array".
  if (!args.is_object()) {
    return CommandResult::failure("invalid args for command `" + command.name + "`: expected object, got " +
                                  args.type_name());
  }
  // Rules are checked in declared order and only the first failure is answered.
  for (const ArgRule& arg : command.args) {
    if (auto problem = arg.problem(args)) {
      return CommandResult::failure("invalid args `" + arg.name + "` for command `" + command.name + "`: " + *problem);
    }
  }

  try {
    return CommandResult::success(command.handler(args));
  } catch (const CommandError& error) {
    return CommandResult::failure(error.what());
  } catch (const std::exception& error) {
    return CommandResult::failure("command `" + command.name + "` failed: " + error.what());
  } catch (...) {
    return CommandResult::failure("command `" + command.name + "` failed");
  }
}

}  // namespace sumlet::shell

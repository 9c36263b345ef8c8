// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/command.h"
#include "bridge/command_result.h"

namespace sumlet::shell {

// The page's named commands. Fill it with add() before the window opens; dispatch() and kind() may
// then be called from any thread at once.
class CommandBridge {
 public:
  // Throws std::invalid_argument when the name is already taken: a name must answer one command.
  void add(Command command);

  // Nothing for an unknown name; dispatch() then answers its rejection.
  std::optional<CommandKind> kind(std::string_view name) const;

  // Checks `args` against the command's specs and runs it only when they all pass; arguments it does
  // not declare are ignored. An exception from the command becomes an error answer, so the caller's
  // thread and any lock the command held survive it; a CommandError's message is answered as it is.
  CommandResult dispatch(std::string_view name, const nlohmann::json& args) const;

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace sumlet::shell

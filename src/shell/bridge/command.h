// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/arg_rule.h"

namespace sumlet::shell {

// Where the window shell runs a command: on the event-loop thread; on the worker pool, so that a file access
// cannot freeze the window; or on the calculator's own thread, the same one for every calculation, whose memory
// and caches stay warm between keystrokes (a calculation that moved from thread to thread took four times as long).
enum class CommandKind { MainThread, Worker, Calculator };

// A failure whose message is written for the user, in plain words: the bridge answers it as it is, without the
// command's name in front, so that the page can show it.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Receives an object already holding every declared argument with its declared type.
using CommandHandler = std::function<nlohmann::json(const nlohmann::json& args)>;

struct Command {
  std::string name;
  CommandKind kind;
  std::vector<ArgRule> args;
  CommandHandler handler;
};

}  // namespace sumlet::shell

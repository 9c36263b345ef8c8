// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sumlet::shell {

enum class ArgType { String, Number, Boolean, Object, Array };

// One named argument a command requires, checked before the command runs.
struct ArgRule {
  std::string name;
  ArgType type;

  // Why `args` (an object) cannot supply this argument, or nothing when it can.
  std::optional<std::string> problem(const nlohmann::json& args) const;
};

}  // namespace sumlet::shell

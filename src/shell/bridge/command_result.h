// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>

namespace sumlet::shell {

// What a command answers the page: a JSON value, or an error message in its place.
class CommandResult {
 public:
  static CommandResult success(nlohmann::json value) {
    return CommandResult(Outcome(std::in_place_index<0>, std::move(value)));
  }
  static CommandResult failure(std::string message) {
    return CommandResult(Outcome(std::in_place_index<1>, std::move(message)));
  }

  bool ok() const { return outcome_.index() == 0; }
  // Only when ok().
  const nlohmann::json& value() const { return std::get<0>(outcome_); }
  // Only when not ok().
  const std::string& error() const { return std::get<1>(outcome_); }

 private:
  // Indexed rather than typed: a JSON value is constructible from a string.
  using Outcome = std::variant<nlohmann::json, std::string>;

  explicit CommandResult(Outcome outcome) : outcome_(std::move(outcome)) {}

  Outcome outcome_;
};

}  // namespace sumlet::shell

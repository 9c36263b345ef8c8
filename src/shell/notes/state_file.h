// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace sumlet::shell {

// The saved-state file as the state commands see it. A read answers an empty text only when there is no file;
// every failed read or write throws CommandError with a message for the user.
struct StateFile {
  std::function<std::string()> read;
  std::function<void(const std::string& text)> write;
};

}  // namespace sumlet::shell

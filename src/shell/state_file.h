#pragma once

#include <functional>
#include <string>

namespace sumlet::shell {

// The saved-state file as the state commands see it. Neither function reports a failure: a failed read
// answers an empty text, a failed write is dropped.
struct StateFile {
  std::function<std::string()> read;
  std::function<void(const std::string& text)> write;
};

}  // namespace sumlet::shell

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sumlet::shell {

// The answer to an update check.
struct UpdateCheck {
  // The endpoint offers a version newer than the running one.
  bool available = false;
  // The endpoint's version, or the running one when updates are off.
  std::string version;
  std::string notes;
};

}  // namespace sumlet::shell

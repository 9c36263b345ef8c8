// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace sumlet::shell {

// The note the first start ever opens: a short tour of what Sumlet reads, a line or two of each kind.
extern const std::string_view kWelcomeNote;

}  // namespace sumlet::shell

// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace sumlet {

// The built-in strings text (src/vocabulary/builtin.strings), compiled into the engine.
std::string_view builtin_vocabulary();

}  // namespace sumlet

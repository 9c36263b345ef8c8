// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/formatter.h"
#include "context/line_hint.h"

namespace sumlet {

// The hints beside a line without a value, in the user's words.
inline constexpr std::string_view kNoRatesHint = "Exchange rates have not arrived yet";

// Nothing for a line without a reason noted.
std::optional<std::string> hint_text(const LineHint& hint, const Formatter& formatter);

}  // namespace sumlet

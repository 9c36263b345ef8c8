// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "number/decimal.h"

namespace sumlet {

// Rounds to a whole multiple of a positive step ("to the nearest 5"); empty on overflow.
std::optional<Decimal> round_to_multiple(const Decimal& value, const Decimal& step, RoundingMode mode);
// Rounds to the given count of significant digits: 123456 to 2 is 120000.
std::optional<Decimal> round_significant(const Decimal& value, unsigned digits, RoundingMode mode);
// Rounds to the given count of decimal places; a negative count rounds to
// tens (-1), hundreds (-2) and so on.
std::optional<Decimal> round_places(const Decimal& value, std::int64_t places, RoundingMode mode);

}  // namespace sumlet

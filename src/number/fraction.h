// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "number/decimal.h"

namespace sumlet {

struct Fraction {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;  // positive; the sign is the numerator's
};

// The fraction a number is, reduced: exact for a number of up to six decimal
// places (0.625 is 5/8, 0.1234 is 617/5000); for longer ones, the results of
// divisions and constants, the nearest fraction with a denominator up to
// 1,000 (1/3, 355/113 for pi). Empty when the number is too large.
std::optional<Fraction> simple_fraction(const Decimal& value);

}  // namespace sumlet

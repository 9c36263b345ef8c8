// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "number/decimal.h"
#include "number/wide_uint.h"

namespace sumlet {

// What lies beyond the last digit of an intermediate mantissa, as a fraction of
// that digit; enough to round correctly without keeping the digits themselves.
enum class Tail { Zero, BelowHalf, Half, AboveHalf };

// Builds decimals from wide intermediate results. Internal to the decimal.
class DecimalBuilder {
 public:
  static Decimal make(u128 mantissa, unsigned scale, bool negative) { return Decimal(mantissa, scale, negative); }

  // Rounds mantissa / 10^scale (plus tail) by mode, ties to even unless told,
  // to the decimal that keeps as many of its fractional digits as fit 28 digits
  // and a 96-bit mantissa. Empty when even the integer part does not fit.
  static std::optional<Decimal> round_to_fit(const WideUInt& mantissa, unsigned scale, bool negative,
                                             Tail tail = Tail::Zero, RoundingMode mode = RoundingMode::HalfEven);

  // Divides mantissa by 10^digits, rounding the quotient by mode.
  static WideUInt drop_digits(const WideUInt& mantissa, unsigned digits, bool negative, Tail tail, RoundingMode mode);

  static Tail tail_of_remainder(const WideUInt& remainder, const WideUInt& divisor);
};

}  // namespace sumlet

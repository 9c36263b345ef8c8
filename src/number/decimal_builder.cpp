// SPDX-License-Identifier: MIT
#include "number/decimal_builder.h"

namespace sumlet {

namespace {

bool rounds_up(Tail tail, bool negative, bool quotient_odd, RoundingMode mode) {
  switch (mode) {
    case RoundingMode::TowardZero:
      return false;
    case RoundingMode::Floor:
      return negative && tail != Tail::Zero;
    case RoundingMode::Ceiling:
      return !negative && tail != Tail::Zero;
    case RoundingMode::HalfAwayFromZero:
      return tail == Tail::Half || tail == Tail::AboveHalf;
    case RoundingMode::HalfEven:
      return tail == Tail::AboveHalf || (tail == Tail::Half && quotient_odd);
  }
  return false;
}

// The dropped remainder r of a division by d, as much as rounding needs.
struct Dropped {
  int twice_vs_divisor;  // 2r compared with d
  bool zero;
};

int three_way(u128 a, u128 b) { return a < b ? -1 : (a == b ? 0 : 1); }

std::pair<WideUInt, Dropped> divide_by_pow10(const WideUInt& mantissa, unsigned digits) {
  if (digits < kPow10U128.size() && mantissa.fits_bits(128)) {
    // Most mantissas rounded here are sums of two 96-bit numbers or products of
    // two 64-bit ones: 128-bit division spares them the general long division.
    // r < 10^38 < 2^127, so 2r does not overflow.
    u128 m = mantissa.low_u128();
    u128 divisor = kPow10U128[digits];
    u128 r = m % divisor;
    return {WideUInt::from_u128(m / divisor), Dropped{three_way(r << 1, divisor), r == 0}};
  }
  WideUInt divisor = WideUInt::pow10(digits);
  auto [q, r] = WideUInt::divmod(mantissa, divisor);
  return {q, Dropped{compare(r << 1, divisor), r.is_zero()}};
}

}  // namespace

Tail DecimalBuilder::tail_of_remainder(const WideUInt& remainder, const WideUInt& divisor) {
  if (remainder.is_zero()) return Tail::Zero;
  int c = compare(remainder << 1, divisor);
  return c < 0 ? Tail::BelowHalf : (c == 0 ? Tail::Half : Tail::AboveHalf);
}

WideUInt DecimalBuilder::drop_digits(const WideUInt& mantissa, unsigned digits, bool negative, Tail tail,
                                     RoundingMode mode) {
  WideUInt quotient = mantissa;
  if (digits > 0) {
    auto [q, dropped] = divide_by_pow10(mantissa, digits);
    quotient = q;
    if (dropped.twice_vs_divisor > 0) {
      tail = Tail::AboveHalf;
    } else if (dropped.twice_vs_divisor == 0) {
      tail = tail == Tail::Zero ? Tail::Half : Tail::AboveHalf;
    } else if (!dropped.zero || tail != Tail::Zero) {
      tail = Tail::BelowHalf;
    }
  }
  if (rounds_up(tail, negative, quotient.is_odd(), mode)) quotient.add_small(1);
  return quotient;
}

std::optional<Decimal> DecimalBuilder::round_to_fit(const WideUInt& mantissa, unsigned scale, bool negative, Tail tail,
                                                    RoundingMode mode) {
  unsigned drop = scale > Decimal::kMaxScale ? scale - Decimal::kMaxScale : 0;
  // The mantissa is at least 2^(bits - 1), so fewer than (bits - 97) * log10(2)
  // dropped digits leave it above 2^96: start from there (0.30102 < log10(2)).
  unsigned bits = mantissa.bit_length();
  if (bits > Decimal::kMantissaBits) {
    unsigned estimate = ((bits - Decimal::kMantissaBits - 1) * 30102 + 99999) / 100000;
    if (estimate > drop) drop = estimate;
  }
  while (true) {
    if (drop > scale) return std::nullopt;
    WideUInt rounded = drop_digits(mantissa, drop, negative, tail, mode);
    if (rounded.fits_bits(Decimal::kMantissaBits)) {
      return make(rounded.low_u128(), scale - drop, negative);
    }
    ++drop;
  }
}

}  // namespace sumlet

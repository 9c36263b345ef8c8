// SPDX-License-Identifier: MIT
#include "number/decimal.h"

#include <cstdlib>

#include "number/decimal_builder.h"

namespace sumlet {

namespace {

constexpr u128 kMaxMantissa = (static_cast<u128>(1) << Decimal::kMantissaBits) - 1;

// Multiplies m by 10^digits when the result stays within 96 bits.
bool align_within_96_bits(u128& m, unsigned digits) {
  if (digits == 0) return true;
  if (digits > kMaxPow10Below2To64 || (m >> 64) != 0) return false;
  u128 aligned = m * kPow10U128[digits];
  if (aligned > kMaxMantissa) return false;
  m = aligned;
  return true;
}

WideUInt wide(const Decimal& d) { return WideUInt::from_u128(d.mantissa()); }

WideUInt aligned(const Decimal& d, unsigned scale) {
  WideUInt m = wide(d);
  m.mul_pow10(scale - d.scale());
  return m;
}

}  // namespace

Decimal::Decimal(u128 mantissa, unsigned scale, bool negative)
    : lo_(static_cast<std::uint64_t>(mantissa)),
      hi_(static_cast<std::uint32_t>(mantissa >> 64)),
      scale_(static_cast<std::uint8_t>(scale)),
      negative_(negative && mantissa != 0) {}

std::optional<Decimal> Decimal::from_parts(u128 mantissa, unsigned scale, bool negative) {
  if (mantissa > kMaxMantissa || scale > kMaxScale) return std::nullopt;
  return Decimal(mantissa, scale, negative);
}

Decimal Decimal::from_i64(std::int64_t v) {
  u128 magnitude = v < 0 ? static_cast<u128>(-(v + 1)) + 1 : static_cast<u128>(v);
  return Decimal(magnitude, 0, v < 0);
}

bool Decimal::is_integer() const {
  WideUInt m = wide(*this);
  return WideUInt::divmod(m, WideUInt::pow10(scale_)).second.is_zero();
}

std::optional<std::int64_t> Decimal::to_i64() const {
  u128 magnitude = trunc().mantissa();
  constexpr u128 kLimit = static_cast<u128>(1) << 63;
  if (negative_) {
    if (magnitude > kLimit) return std::nullopt;
    return static_cast<std::int64_t>(-static_cast<std::int64_t>(magnitude - 1) - 1);
  }
  if (magnitude >= kLimit) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

double Decimal::to_f64() const {
  // Both operands are exact doubles here, so the one division rounds correctly.
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  u128 m = mantissa();
  if (m < (static_cast<u128>(1) << 53) && scale_ <= 22) {
    double v = static_cast<double>(m) / kPow10[scale_];
    return negative_ ? -v : v;
  }
  return std::strtod(to_string().c_str(), nullptr);
}

Decimal Decimal::operator-() const { return Decimal(mantissa(), scale_, !negative_); }

Decimal Decimal::abs() const { return Decimal(mantissa(), scale_, false); }

std::optional<Decimal> Decimal::checked_add(const Decimal& other) const {
  unsigned scale = scale_ > other.scale_ ? scale_ : other.scale_;
  u128 a = mantissa();
  u128 b = other.mantissa();
  if (align_within_96_bits(a, scale - scale_) && align_within_96_bits(b, scale - other.scale_)) {
    // Fast path: both aligned magnitudes fit 96 bits, so their sum fits 128.
    if (negative_ == other.negative_) {
      u128 sum = a + b;
      if (sum <= kMaxMantissa) return Decimal(sum, scale, negative_);
      return DecimalBuilder::round_to_fit(WideUInt::from_u128(sum), scale, negative_);
    }
    return a >= b ? Decimal(a - b, scale, negative_) : Decimal(b - a, scale, other.negative_);
  }
  WideUInt wa = aligned(*this, scale);
  WideUInt wb = aligned(other, scale);
  if (negative_ == other.negative_) return DecimalBuilder::round_to_fit(wa + wb, scale, negative_);
  if (wb < wa) return DecimalBuilder::round_to_fit(wa - wb, scale, negative_);
  return DecimalBuilder::round_to_fit(wb - wa, scale, other.negative_);
}

std::optional<Decimal> Decimal::checked_sub(const Decimal& other) const { return checked_add(-other); }

std::optional<Decimal> Decimal::checked_mul(const Decimal& other) const {
  bool negative = negative_ != other.negative_;
  unsigned scale = scale_ + other.scale_;
  u128 a = mantissa();
  u128 b = other.mantissa();
  if ((a >> 64) == 0 && (b >> 64) == 0) {
    u128 product = a * b;
    if (product <= kMaxMantissa && scale <= kMaxScale) return Decimal(product, scale, negative);
  }
  return DecimalBuilder::round_to_fit(wide(*this) * wide(other), scale, negative);
}

std::optional<Decimal> Decimal::checked_div(const Decimal& other) const {
  if (other.is_zero()) return std::nullopt;
  bool negative = negative_ != other.negative_;
  // The quotient keeps at least the fractional digits the dividend has beyond the divisor's.
  unsigned min_scale = scale_ > other.scale_ ? scale_ - other.scale_ : 0;
  if (is_zero()) return Decimal(0, min_scale, false);

  u128 a = mantissa();
  u128 b = other.mantissa();
  unsigned extra = min_scale + other.scale_ - scale_;
  if ((a >> 64) == 0 && (b >> 64) == 0 && extra <= kMaxPow10Below2To64) {
    // Fast path: small operands whose quotient is exact at the minimum scale.
    u128 n = a * kPow10U128[extra];
    u128 q = n / b;
    if (q * b == n && q <= kMaxMantissa) return Decimal(q, min_scale, negative);
  }

  // Compute the quotient at the finest scale, then drop the zeros an exact
  // quotient does not need, or round one that does not terminate.
  WideUInt dividend = WideUInt::from_u128(a);
  dividend.mul_pow10(kMaxScale + other.scale_ - scale_);
  WideUInt divisor = WideUInt::from_u128(b);
  auto [quotient, remainder] = WideUInt::divmod(dividend, divisor);
  if (remainder.is_zero()) {
    unsigned scale = kMaxScale - quotient.remove_trailing_zeros(kMaxScale - min_scale);
    return DecimalBuilder::round_to_fit(quotient, scale, negative);
  }
  return DecimalBuilder::round_to_fit(quotient, kMaxScale, negative,
                                      DecimalBuilder::tail_of_remainder(remainder, divisor));
}

std::optional<Decimal> Decimal::checked_rem(const Decimal& other) const {
  if (other.is_zero()) return std::nullopt;
  unsigned scale = scale_ > other.scale_ ? scale_ : other.scale_;
  // |remainder| is below both aligned operands, one of which is unscaled, so it fits.
  WideUInt remainder = WideUInt::divmod(aligned(*this, scale), aligned(other, scale)).second;
  return Decimal(remainder.low_u128(), scale, negative_);
}

Decimal Decimal::round_dp(unsigned digits, RoundingMode mode) const {
  if (scale_ <= digits) return *this;
  WideUInt rounded = DecimalBuilder::drop_digits(wide(*this), scale_ - digits, negative_, Tail::Zero, mode);
  // Rounding away from zero can add a digit but never past the 96 bits the
  // original mantissa had, since at least one digit was dropped.
  return Decimal(rounded.low_u128(), digits, negative_);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  if (a.negative_ != b.negative_) return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
  unsigned scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
  int c = compare(aligned(a, scale), aligned(b, scale));
  if (a.negative_) c = -c;
  return c < 0 ? std::strong_ordering::less : (c == 0 ? std::strong_ordering::equal : std::strong_ordering::greater);
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "number/wide_uint.h"

namespace sumlet {

enum class RoundingMode {
  HalfAwayFromZero,
  HalfEven,
  TowardZero,
  Floor,
  Ceiling,
};

// Exact decimal number: sign, 96-bit unsigned mantissa, scale 0..28; the value
// is mantissa / 10^scale. Arithmetic keeps the scale its operands imply
// (1.50 + 1 = 2.50) and never normalises it. Operations that can overflow or
// divide by zero return an empty optional instead of failing. Zero is never
// negative. Where digits must be dropped, results are rounded to nearest, ties
// to even, once, from the exact value.
class Decimal {
 public:
  static constexpr unsigned kMaxScale = 28;
  static constexpr unsigned kMantissaBits = 96;

  constexpr Decimal() = default;
  // Empty when the mantissa needs more than 96 bits or the scale exceeds 28.
  static std::optional<Decimal> from_parts(u128 mantissa, unsigned scale, bool negative);
  static Decimal from_i64(std::int64_t v);
  // Keeps about 16 significant digits, so 0.1 and 0.92 come back as written.
  // Empty for non-finite values and magnitudes of 2^96 and above.
  static std::optional<Decimal> from_f64(double v);
  // Digits with at most one point ("2.50" keeps scale 2), an optional sign,
  // underscores as digit separators; fractional digits past 28 are rounded.
  static std::optional<Decimal> parse(std::string_view text);
  // A plain mantissa, "e" or "E", a signed power of ten: "1.5e3" = 1500. Digits
  // past 28 fractional places are rounded half away from zero ("1e-29" is 0);
  // within them a mantissa over 96 bits rounds like parse().
  static std::optional<Decimal> parse_scientific(std::string_view text);
  // Whether the text has the form parse() or parse_scientific() reads, whatever
  // its magnitude: such text fails to parse only beyond the largest decimal.
  static bool has_plain_form(std::string_view text);
  static bool has_scientific_form(std::string_view text);

  u128 mantissa() const { return (static_cast<u128>(hi_) << 64) | lo_; }
  unsigned scale() const { return scale_; }
  bool is_negative() const { return negative_; }
  bool is_zero() const { return lo_ == 0 && hi_ == 0; }
  // True when the fractional part is zero.
  bool is_integer() const;

  std::string to_string() const;
  // Mantissa digits as d.ddd, then "e" and the power of ten: 1500 gives 1.500e3.
  std::string to_scientific_string() const;
  // Truncates toward zero; empty when the integer does not fit 64 signed bits.
  std::optional<std::int64_t> to_i64() const;
  // The nearest double.
  double to_f64() const;

  Decimal operator-() const;
  Decimal abs() const;

  std::optional<Decimal> checked_add(const Decimal& other) const;
  std::optional<Decimal> checked_sub(const Decimal& other) const;
  std::optional<Decimal> checked_mul(const Decimal& other) const;
  std::optional<Decimal> checked_div(const Decimal& other) const;
  // Remainder with the sign of the dividend.
  std::optional<Decimal> checked_rem(const Decimal& other) const;
  // Integral exponents multiply exactly; fractional ones use exp(b * ln|a|)
  // and take the sign of the base.
  std::optional<Decimal> checked_pow(const Decimal& exponent) const;
  std::optional<Decimal> checked_powi(std::int64_t exponent) const;
  // Exact roots carry the smallest scale that holds them; empty for negatives.
  std::optional<Decimal> sqrt() const;
  // Empty for zero and negatives.
  std::optional<Decimal> ln() const;
  std::optional<Decimal> exp() const;

  // Rounds to at most `digits` fractional digits; a number with fewer is unchanged.
  Decimal round_dp(unsigned digits, RoundingMode mode) const;
  Decimal trunc() const { return round_dp(0, RoundingMode::TowardZero); }
  Decimal floor() const { return round_dp(0, RoundingMode::Floor); }
  Decimal ceil() const { return round_dp(0, RoundingMode::Ceiling); }

  // Compares values, not representations: 1.0 == 1.
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }
  // Same value and same scale.
  bool identical(const Decimal& other) const {
    return lo_ == other.lo_ && hi_ == other.hi_ && scale_ == other.scale_ && negative_ == other.negative_;
  }

 private:
  friend class DecimalBuilder;
  Decimal(u128 mantissa, unsigned scale, bool negative);

  std::uint64_t lo_ = 0;
  std::uint32_t hi_ = 0;
  std::uint8_t scale_ = 0;
  bool negative_ = false;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "number/fraction.h"

#include <cmath>
#include <numeric>

namespace sumlet {

namespace {

// Decimals up to this many places are shown as the exact fraction they are.
constexpr unsigned kExactPlaces = 6;
constexpr std::int64_t kLargestDenominator = 1000;

// The best approximation of x >= 0 with a denominator up to the bound, by
// continued fractions and, at the bound, the better of the last convergent
// and the semiconvergent.
Fraction nearest_fraction(double x, std::int64_t bound) {
  std::int64_t h0 = 0, h1 = 1, k0 = 1, k1 = 0;
  double y = x;
  for (int step = 0; step < 64; ++step) {
    const double whole = std::floor(y);
    const auto a = static_cast<std::int64_t>(whole);
    if (k1 != 0 && a > (bound - k0) / k1) {
      const std::int64_t t = (bound - k0) / k1;
      const Fraction semi{t * h1 + h0, t * k1 + k0};
      const Fraction last{h1, k1};
      const double semi_error =
          std::abs(x - static_cast<double>(semi.numerator) / static_cast<double>(semi.denominator));
      const double last_error = std::abs(x - static_cast<double>(h1) / static_cast<double>(k1));
      return semi.denominator > 0 && semi_error < last_error ? semi : last;
    }
    const std::int64_t h2 = a * h1 + h0, k2 = a * k1 + k0;
    h0 = h1, h1 = h2, k0 = k1, k1 = k2;
    if (y - whole < 1e-12) break;
    y = 1.0 / (y - whole);
  }
  return {h1, k1};
}

}  // namespace

std::optional<Fraction> simple_fraction(const Decimal& value) {
  if (value.scale() <= kExactPlaces) {
    std::optional<Decimal> scaled = value.checked_mul(*Decimal::from_i64(10).checked_powi(value.scale()));
    std::optional<std::int64_t> numerator = scaled ? scaled->to_i64() : std::nullopt;
    if (!numerator) return std::nullopt;
    std::int64_t denominator = 1;
    for (unsigned i = 0; i < value.scale(); ++i) denominator *= 10;
    const std::int64_t common = std::gcd(*numerator, denominator);
    return Fraction{*numerator / common, denominator / common};
  }
  const double magnitude = std::abs(value.to_f64());
  if (magnitude > 1e15) return std::nullopt;
  Fraction nearest = nearest_fraction(magnitude, kLargestDenominator);
  if (value.is_negative()) nearest.numerator = -nearest.numerator;
  return nearest;
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "number/decimal_rounding.h"

#include <algorithm>
#include <string>

namespace sumlet {

// Divides by the step, rounds the quotient to a whole number in the given mode, and multiplies
// back: 17 to step 5 gives 3.4, then 3, then 15. The result is empty when checked_div or
// checked_mul returns nothing.
std::optional<Decimal> round_to_multiple(const Decimal& value, const Decimal& step, RoundingMode mode) {
  // A zero step would divide by zero, and a negative step is rejected too.
  if (step.is_zero() || step.is_negative()) return std::nullopt;
  std::optional<Decimal> steps = value.checked_div(step);
  if (!steps) return std::nullopt;
  return steps->round_dp(0, mode).checked_mul(step);
}

std::optional<Decimal> round_places(const Decimal& value, std::int64_t places, RoundingMode mode) {
  constexpr auto kMaxScale = static_cast<std::int64_t>(Decimal::kMaxScale);
  // Counts above kMaxScale are clamped to it, so a huge count rounds at the finest scale instead
  // of being truncated by the cast to unsigned.
  if (places >= 0) return value.round_dp(static_cast<unsigned>(std::min(places, kMaxScale)), mode);
  if (places < -kMaxScale) return std::nullopt;
  // Places -2 become step 10^2 = 100, so 1234 rounds to 1200.
  std::optional<Decimal> step = Decimal::from_i64(10).checked_powi(-places);
  if (!step) return std::nullopt;
  return round_to_multiple(value, *step, mode);
}

std::optional<Decimal> round_significant(const Decimal& value, unsigned digits, RoundingMode mode) {
  if (digits == 0) return std::nullopt;
  // Zero has no leading digit to measure from, so it is returned as it is.
  if (value.is_zero()) return value;
  // The power of ten of the leading digit: 2 for 123.4, -3 for 0.00123.
  const std::string text = value.abs().to_string();
  // When there is no point, find returns npos, and min turns that into the text length: "123456"
  // gives a point of 6.
  const auto point = static_cast<std::int64_t>(std::min(text.find('.'), text.size()));
  const auto first = static_cast<std::int64_t>(text.find_first_not_of("0."));
  const std::int64_t leading = first < point ? point - first - 1 : point - first;
  // For 123456 to 2 digits, leading is 5, so the places are 2 - 1 - 5 = -4 and the value rounds to
  // a multiple of 10^4, which is 120000.
  return round_places(value, static_cast<std::int64_t>(digits) - 1 - leading, mode);
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "registries/common_fns.h"

#include <cmath>

#include "registries/func.h"

namespace sumlet {

namespace {

// Well inside the accuracy of the quotient of two 28-digit logarithms, so that
// the rounding lands exactly on the integers of powers of ten.
constexpr unsigned kLog10Digits = 20;

// The fewest fractional digits that still hold the value: log 1000 is 3, not 3.000...
Decimal shortest(const Decimal& value) {
  unsigned digits = 0;
  while (value.round_dp(digits, RoundingMode::HalfEven) != value) ++digits;
  return value.round_dp(digits, RoundingMode::HalfEven);
}

std::optional<Decimal> decimal_log10(const Decimal& x) {
  static const Decimal ln10 = *Decimal::from_i64(10).ln();
  std::optional<Decimal> ln = x.ln();
  if (!ln) return std::nullopt;
  std::optional<Decimal> quotient = ln->checked_div(ln10);
  if (!quotient) return std::nullopt;
  return shortest(quotient->round_dp(kLog10Digits, RoundingMode::HalfEven));
}

// The logarithm to an explicit base, in floats; absent where it is not finite.
std::optional<Decimal> log_to_base(const Decimal& x, const Value& base) {
  std::optional<Decimal> b = base.number();
  if (!b) return std::nullopt;
  return Decimal::from_f64(std::log(x.to_f64()) / std::log(b->to_f64()));
}

// The first argument with its number replaced by what `compute` makes of it.
template <typename Compute>
std::optional<Value> of_first(const std::vector<Value>& args, Compute compute) {
  std::optional<Decimal> x = first_number(args);
  if (!x) return std::nullopt;
  return with_result(args.front(), compute(*x));
}

// The first argument times a whole factor, or divided by a whole divisor: "double 35", "half of 250".
std::optional<Value> times(const std::vector<Value>& args, std::int64_t factor) {
  return of_first(args, [factor](const Decimal& x) { return x.checked_mul(Decimal::from_i64(factor)); });
}

std::optional<Value> divided(const std::vector<Value>& args, std::int64_t divisor) {
  return of_first(args, [divisor](const Decimal& x) { return x.checked_div(Decimal::from_i64(divisor)); });
}

}  // namespace

std::optional<Value> square_root(const std::vector<Value>& args) {
  std::optional<Decimal> x = first_number(args);
  if (!x || x->is_negative()) return std::nullopt;
  return with_result(args.front(), x->sqrt());
}

std::optional<Value> cube_root(const std::vector<Value>& args) {
  return of_first(args, [](const Decimal& x) { return Decimal::from_f64(std::cbrt(x.to_f64())); });
}

std::optional<Value> logarithm(const std::vector<Value>& args) {
  std::optional<Decimal> x = first_number(args);
  if (!x) return std::nullopt;
  if (args.size() == 1) return with_result(args.front(), decimal_log10(*x));
  std::optional<Decimal> log = log_to_base(*x, args[1]);
  if (!log) return std::nullopt;
  return with_result(args.front(), log);
}

std::optional<Value> natural_logarithm(const std::vector<Value>& args) {
  return of_first(args, [](const Decimal& x) { return x.ln(); });
}

std::optional<Value> round_to_integer(const std::vector<Value>& args) {
  return of_first(args, [](const Decimal& x) { return std::optional(x.round_dp(0, RoundingMode::HalfEven)); });
}

std::optional<Value> ceiling(const std::vector<Value>& args) {
  return of_first(args, [](const Decimal& x) { return std::optional(x.ceil()); });
}

std::optional<Value> floor_of(const std::vector<Value>& args) {
  return of_first(args, [](const Decimal& x) { return std::optional(x.floor()); });
}

std::optional<Value> truncate_toward_zero(const std::vector<Value>& args) {
  return of_first(args, [](const Decimal& x) { return std::optional(x.trunc()); });
}

std::optional<Value> absolute_value(const std::vector<Value>& args) {
  return of_first(args, [](const Decimal& x) { return std::optional(x.abs()); });
}

std::optional<Value> doubled(const std::vector<Value>& args) { return times(args, 2); }

std::optional<Value> tripled(const std::vector<Value>& args) { return times(args, 3); }

std::optional<Value> half_of(const std::vector<Value>& args) { return divided(args, 2); }

std::optional<Value> quarter_of(const std::vector<Value>& args) { return divided(args, 4); }

}  // namespace sumlet

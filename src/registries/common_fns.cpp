// SPDX-License-Identifier: MIT
#include "registries/common_fns.h"

#include <cmath>

#include "number/decimal_rounding.h"
#include "registries/func.h"
#include "units/compound_units.h"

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

// The logarithm as the quotient of natural logarithms, rounded so that exact
// powers come out whole: log(8, 2) is 3.
std::optional<Decimal> decimal_log(const Decimal& x, const Decimal& base) {
  std::optional<Decimal> ln = x.ln();
  std::optional<Decimal> ln_base = base.ln();
  if (!ln || !ln_base || ln_base->is_zero()) return std::nullopt;
  std::optional<Decimal> quotient = ln->checked_div(*ln_base);
  if (!quotient) return std::nullopt;
  return shortest(quotient->round_dp(kLog10Digits, RoundingMode::HalfEven));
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

constexpr std::string_view kPercent = "%";

// A root of a quantity is in the root of its unit, of a percentage a plain number: sqrt(9 m2) is 3 m, sqrt(25%)
// 0.5; none where the unit has no such root (sqrt(4 m)).
std::optional<Value> root(const std::vector<Value>& args, int degree) {
  std::optional<Decimal> x = first_number(args);
  if (!x || (degree == 2 && x->is_negative())) return std::nullopt;
  Value base = args.front();
  if (const std::string* unit = base.text(AttrKey::unit)) {
    if (*unit == kPercent) {
      x = x->checked_div(Decimal::from_i64(100));
      if (!x) return Value::with_error();
      base = Value();
    } else {
      std::optional<std::string> rooted = unit_root(*unit, degree);
      if (!rooted) return Value::with_error();
      base.remove(AttrKey::unit);
      if (!rooted->empty()) base.add_unit(std::string_view(*rooted));
    }
  }
  return with_result(base, degree == 2 ? x->sqrt() : Decimal::from_f64(std::cbrt(x->to_f64())));
}

}  // namespace

std::optional<Value> square_root(const std::vector<Value>& args) { return root(args, 2); }

std::optional<Value> cube_root(const std::vector<Value>& args) { return root(args, 3); }

std::optional<Value> logarithm(const std::vector<Value>& args) {
  static const Decimal ten = Decimal::from_i64(10);
  std::optional<Decimal> x = first_number(args);
  if (!x) return std::nullopt;
  if (args.size() == 1) return with_result(args.front(), decimal_log(*x, ten));
  // A base without a finite logarithm does not apply, unlike a failed log10.
  std::optional<Decimal> base = args[1].number();
  std::optional<Decimal> log = base ? decimal_log(*x, *base) : std::nullopt;
  if (!log) return std::nullopt;
  return with_result(args.front(), log);
}

std::optional<Value> nth_root(const std::vector<Value>& args) {
  std::optional<Decimal> x = first_number(args);
  std::optional<std::int64_t> n = args.size() == 2 ? args[1].int_value() : std::nullopt;
  if (!x || !n || *n < 1 || (x->is_negative() && *n % 2 == 0)) return std::nullopt;
  const double root = std::pow(x->abs().to_f64(), 1.0 / static_cast<double>(*n));
  std::optional<Decimal> result = Decimal::from_f64(x->is_negative() ? -root : root);
  // Floats miss exact roots by an ulp: 81 to the 1/4 is 3.0000000000000004.
  if (result) {
    Decimal whole = result->round_dp(0, RoundingMode::HalfEven);
    if (whole.checked_powi(*n) == *x) result = whole;
  }
  return with_result(args.front(), result);
}

std::optional<Value> natural_logarithm(const std::vector<Value>& args) {
  return of_first(args, [](const Decimal& x) { return x.ln(); });
}

std::optional<Value> binary_logarithm(const std::vector<Value>& args) {
  return of_first(args, [](const Decimal& x) { return decimal_log(x, Decimal::from_i64(2)); });
}

std::optional<Value> round_number(const std::vector<Value>& args) {
  if (args.size() == 1) {
    return of_first(args, [](const Decimal& x) { return std::optional(x.round_dp(0, RoundingMode::HalfEven)); });
  }
  std::optional<Decimal> x = first_number(args);
  std::optional<std::int64_t> places = args[1].int_value();
  if (!x || !places) return std::nullopt;
  // Rounded on request: shown with every digit kept, whatever the precision.
  Value result = with_result(args.front(), round_places(*x, *places, RoundingMode::HalfEven));
  result.set(AttrKey::rounded, std::int64_t{1});
  return result;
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

// SPDX-License-Identifier: MIT
#include "registries/common_fns.h"

#include <cmath>

#include "number/decimal_rounding.h"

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

// The n-th root, in floats; an odd root of a negative number is negative.
std::optional<Decimal> nth_root(const Decimal& x, const Value& degree) {
  std::optional<std::int64_t> n = degree.int_value();
  if (!n || *n < 1 || (x.is_negative() && *n % 2 == 0)) return std::nullopt;
  const double root = std::pow(x.abs().to_f64(), 1.0 / static_cast<double>(*n));
  std::optional<Decimal> result = Decimal::from_f64(x.is_negative() ? -root : root);
  // Floats miss exact roots by an ulp: 81 to the 1/4 is 3.0000000000000004.
  if (result) {
    Decimal whole = result->round_dp(0, RoundingMode::HalfEven);
    if (whole.checked_powi(*n) == x) return whole;
  }
  return result;
}

}  // namespace

std::optional<Value> CommonFns::evaluate(std::string_view name, const std::vector<Value>& args,
                                         const DataContext&) const {
  std::optional<Decimal> x = first_number(args);
  if (!x) return std::nullopt;
  const Value& argument = args.front();
  if (name == "sqrt") {
    if (x->is_negative()) return std::nullopt;
    return with_result(argument, x->sqrt());
  }
  if (name == "cbrt") return with_result(argument, Decimal::from_f64(std::cbrt(x->to_f64())));
  if (name == "log") {
    static const Decimal ten = Decimal::from_i64(10);
    if (args.size() == 1) return with_result(argument, decimal_log(*x, ten));
    // A base without a finite logarithm does not apply, unlike a failed log10.
    std::optional<Decimal> base = args[1].number();
    std::optional<Decimal> log = base ? decimal_log(*x, *base) : std::nullopt;
    if (!log) return std::nullopt;
    return with_result(argument, log);
  }
  if (name == "root") {
    if (args.size() != 2) return std::nullopt;
    return with_result(argument, nth_root(*x, args[1]));
  }
  if (name == "ln") return with_result(argument, x->ln());
  if (name == "round") {
    if (args.size() == 1) return with_result(argument, x->round_dp(0, RoundingMode::HalfEven));
    std::optional<std::int64_t> places = args[1].int_value();
    if (!places) return std::nullopt;
    // Rounded on request: shown with every digit kept, whatever the precision.
    Value result = with_result(argument, round_places(*x, *places, RoundingMode::HalfEven));
    result.set(AttrKey::rounded, std::int64_t{1});
    return result;
  }
  if (name == "ceil") return with_result(argument, x->ceil());
  if (name == "floor") return with_result(argument, x->floor());
  if (name == "abs") return with_result(argument, x->abs());
  return std::nullopt;
}

}  // namespace sumlet

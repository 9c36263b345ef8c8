// SPDX-License-Identifier: MIT
#include "registries/common_fns.h"

#include <cmath>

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

constexpr std::string_view kPercent = "%";

}  // namespace

std::optional<Value> CommonFns::root(const Value& argument, int degree) const {
  std::optional<Decimal> x = argument.number();
  if (!x || (degree == 2 && x->is_negative())) return std::nullopt;
  const std::string* unit = argument.text(AttrKey::unit);
  Value base = argument;
  if (unit != nullptr && *unit == kPercent) {
    x = x->checked_div(Decimal::from_i64(100));
    if (!x) return Value::with_error();
    base = Value();
  } else if (unit != nullptr && unit_root_) {
    std::optional<std::string> rooted = unit_root_(*unit, degree);
    if (!rooted) return Value::with_error();
    base.remove(AttrKey::unit);
    if (!rooted->empty()) base.add_unit(std::string_view(*rooted));
  }
  return with_result(base, degree == 2 ? x->sqrt() : Decimal::from_f64(std::cbrt(x->to_f64())));
}

std::optional<Value> CommonFns::evaluate(std::string_view name, const std::vector<Value>& args,
                                         const DataContext&) const {
  std::optional<Decimal> x = first_number(args);
  if (!x) return std::nullopt;
  const Value& argument = args.front();
  if (name == "sqrt") return root(argument, 2);
  if (name == "cbrt") return root(argument, 3);
  if (name == "log") {
    if (args.size() == 1) return with_result(argument, decimal_log10(*x));
    std::optional<Decimal> log = log_to_base(*x, args[1]);
    if (!log) return std::nullopt;
    return with_result(argument, log);
  }
  if (name == "ln") return with_result(argument, x->ln());
  if (name == "round") return with_result(argument, x->round_dp(0, RoundingMode::HalfEven));
  if (name == "ceil") return with_result(argument, x->ceil());
  if (name == "floor") return with_result(argument, x->floor());
  if (name == "abs") return with_result(argument, x->abs());
  return std::nullopt;
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "registries/trigonometry_fns.h"

#include <cmath>

#include "registries/func.h"

namespace sumlet {

namespace {

// How a float function treats its argument: the circular ones read angle
// units, and tan has poles.
enum class Circular { No, Yes, Tangent };

struct FloatFn {
  double (*apply)(double);
  Circular circular;
};

// Angle units whose full turn is a whole number of them: their angles reduce
// exactly, and the results at the angles people type come out exact.
struct AngleUnit {
  std::string_view name;
  std::int64_t full_turn;
};

constexpr AngleUnit kExactAngles[] = {
    {"degree", 360}, {"gradian", 400}, {"turn", 1}, {"arcmin", 21600}, {"arcsec", 1296000},
};

constexpr double kTwoPi = 6.283185307179586476925286766559;

// Digits kept of a result from an exact angle: what the float computation
// holds, so sin 30° is 0.5 and cos 90° is 0.
constexpr unsigned kExactAngleDigits = 15;

// sin, cos or tan of an angle in one of the exact units; the error mark where
// tan has no value (90°, 270°).
Value circular_of_exact_angle(const FloatFn& fn, const Decimal& angle, std::int64_t full_turn) {
  const Decimal turn = Decimal::from_i64(full_turn);
  std::optional<Decimal> reduced = angle.checked_rem(turn);
  std::optional<Decimal> fraction = reduced ? reduced->checked_div(turn) : std::nullopt;
  if (!fraction) return Value::with_error();
  if (fn.circular == Circular::Tangent) {
    std::optional<Decimal> quarters = fraction->checked_mul(Decimal::from_i64(4));
    if (quarters && quarters->is_integer() && quarters->to_i64().value_or(0) % 2 != 0) return Value::with_error();
  }
  std::optional<Decimal> result = Decimal::from_f64(fn.apply(fraction->to_f64() * kTwoPi));
  if (!result) return Value::with_error();
  Decimal rounded = result->round_dp(kExactAngleDigits, RoundingMode::HalfEven);
  // Without the zeros the rounding leaves: cos 90° is 0, not 0.000000000000000.
  unsigned digits = 0;
  while (rounded.round_dp(digits, RoundingMode::HalfEven) != rounded) ++digits;
  return Value().with_number(rounded.round_dp(digits, RoundingMode::HalfEven));
}

std::optional<Value> apply_float(const FloatFn& fn, const std::vector<Value>& args) {
  std::optional<Decimal> x = first_number(args);
  if (!x) return std::nullopt;
  // An angle in a unit gives a plain number; a bare number is radians.
  bool in_radians = false;
  if (const std::string* unit = args.front().text(AttrKey::unit); unit != nullptr && fn.circular != Circular::No) {
    for (const AngleUnit& angle : kExactAngles) {
      if (*unit == angle.name) return circular_of_exact_angle(fn, *x, angle.full_turn);
    }
    in_radians = *unit == "radian";
  }
  double result = fn.apply(x->to_f64());
  // Finite arguments give NaN only outside the function's domain (asin 2),
  // where it does not apply; an infinite or huge result (sinh 100) is a failure.
  if (std::isnan(result)) return std::nullopt;
  if (in_radians) {
    std::optional<Decimal> number = Decimal::from_f64(result);
    return number ? Value().with_number(*number) : Value::with_error();
  }
  return with_result(args.front(), Decimal::from_f64(result));
}

}  // namespace

std::optional<Value> sine(const std::vector<Value>& args) {
  return apply_float({[](double x) { return std::sin(x); }, Circular::Yes}, args);
}
std::optional<Value> cosine(const std::vector<Value>& args) {
  return apply_float({[](double x) { return std::cos(x); }, Circular::Yes}, args);
}
std::optional<Value> tangent(const std::vector<Value>& args) {
  return apply_float({[](double x) { return std::tan(x); }, Circular::Tangent}, args);
}
std::optional<Value> arc_sine(const std::vector<Value>& args) {
  return apply_float({[](double x) { return std::asin(x); }, Circular::No}, args);
}
std::optional<Value> arc_cosine(const std::vector<Value>& args) {
  return apply_float({[](double x) { return std::acos(x); }, Circular::No}, args);
}
std::optional<Value> arc_tangent(const std::vector<Value>& args) {
  return apply_float({[](double x) { return std::atan(x); }, Circular::No}, args);
}
std::optional<Value> hyperbolic_sine(const std::vector<Value>& args) {
  return apply_float({[](double x) { return std::sinh(x); }, Circular::No}, args);
}
std::optional<Value> hyperbolic_cosine(const std::vector<Value>& args) {
  return apply_float({[](double x) { return std::cosh(x); }, Circular::No}, args);
}
std::optional<Value> hyperbolic_tangent(const std::vector<Value>& args) {
  return apply_float({[](double x) { return std::tanh(x); }, Circular::No}, args);
}

}  // namespace sumlet

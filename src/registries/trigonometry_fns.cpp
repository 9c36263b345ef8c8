// SPDX-License-Identifier: MIT
#include "registries/trigonometry_fns.h"

#include <cmath>

namespace sumlet {

namespace {

struct FloatFn {
  std::string_view name;
  double (*apply)(double);
};

constexpr FloatFn kFns[] = {
    {"sin", [](double x) { return std::sin(x); }},   {"cos", [](double x) { return std::cos(x); }},
    {"tan", [](double x) { return std::tan(x); }},   {"asin", [](double x) { return std::asin(x); }},
    {"acos", [](double x) { return std::acos(x); }}, {"atan", [](double x) { return std::atan(x); }},
    {"sinh", [](double x) { return std::sinh(x); }}, {"cosh", [](double x) { return std::cosh(x); }},
    {"tanh", [](double x) { return std::tanh(x); }},
};

const FloatFn* find_fn(std::string_view name) {
  for (const FloatFn& fn : kFns) {
    if (fn.name == name) return &fn;
  }
  return nullptr;
}

}  // namespace

std::optional<Value> TrigonometryFns::evaluate(std::string_view name, const std::vector<Value>& args,
                                               const DataContext&) const {
  std::optional<Decimal> x = first_number(args);
  const FloatFn* fn = find_fn(name);
  if (!x || fn == nullptr) return std::nullopt;
  double result = fn->apply(x->to_f64());
  // Finite arguments give NaN only outside the function's domain (asin 2),
  // where it does not apply; an infinite or huge result (sinh 100) is a failure.
  if (std::isnan(result)) return std::nullopt;
  return with_result(args.front(), Decimal::from_f64(result));
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "units/temperature.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "units/unit_names.h"

namespace sumlet {

namespace {

// ORDER: registration order of the units.
constexpr std::string_view kScales[] = {unit_name::kCelsius, unit_name::kFahrenheit, unit_name::kKelvin};

// A linear search over the three scale names.
bool is_scale(std::string_view name) {
  for (std::string_view scale : kScales) {
    if (name == scale) return true;
  }
  return false;
}

// A function-local static is parsed once, on first use, and the dereference relies on the literal
// parsing.
const Decimal& celsius_zero() {
  static const Decimal value = *Decimal::parse("273.15");
  return value;
}

const Decimal& fahrenheit_zero() {
  static const Decimal value = *Decimal::parse("459.67");
  return value;
}

// Each step fails only beyond the decimal's range.
std::optional<Decimal> to_kelvin(const Decimal& n, std::string_view unit) {
  if (unit == unit_name::kCelsius) return n.checked_add(celsius_zero());
  // Fahrenheit to kelvin is (F + 459.67) × 5 / 9. For example, 32 °F gives 491.67, then 2458.35,
  // then 273.15 K.
  if (unit == unit_name::kFahrenheit) {
    auto shifted = n.checked_add(fahrenheit_zero());
    auto scaled = shifted ? shifted->checked_mul(Decimal::from_i64(5)) : std::nullopt;
    return scaled ? scaled->checked_div(Decimal::from_i64(9)) : std::nullopt;
  }
  // Kelvin, or any other name, passes through unchanged; convert admits only the three scales.
  return n;
}

std::optional<Decimal> from_kelvin(const Decimal& k, std::string_view unit) {
  if (unit == unit_name::kCelsius) return k.checked_sub(celsius_zero());
  if (unit == unit_name::kFahrenheit) {
    // The inverse is K × 9 / 5 − 459.67. For example, 273.15 K gives 2458.35, then 491.67, then 32
    // °F.
    auto scaled = k.checked_mul(Decimal::from_i64(9));
    auto divided = scaled ? scaled->checked_div(Decimal::from_i64(5)) : std::nullopt;
    return divided ? divided->checked_sub(fahrenheit_zero()) : std::nullopt;
  }
  return k;
}

}  // namespace

std::optional<Value> TemperatureConverter::convert(const Value& value, InternedText target, const RateTable&) const {
  std::optional<Decimal> n = value.number();
  const std::string* unit = value.text(AttrKey::unit);
  // This declines with nullopt unless both the value's unit and the target are temperature scales
  // and the value has a number.
  if (!n || unit == nullptr || !is_scale(*unit) || !is_scale(target.str())) return std::nullopt;
  std::optional<Decimal> kelvin = to_kelvin(*n, *unit);
  std::optional<Decimal> converted = kelvin ? from_kelvin(*kelvin, target.str()) : std::nullopt;
  // Both sides are scales, so an overflow becomes an error value instead of declining.
  if (!converted) return Value::with_error();
  // The copy keeps the value's other attributes; only its number and unit change.
  Value result = value;
  result.set(AttrKey::number, *converted);
  result.add_unit(target);
  return result;
}

void add_temperature(const Localizer& localizer, UnitManager& units, UnitConverter& converter) {
  for (std::string_view scale : kScales) {
    std::string key(scale);
    // Every scale must have a format in the vocabulary, or registration throws.
    std::optional<std::string_view> format = localizer.get_string(key + ".format");
    if (!format) throw std::logic_error("the vocabulary has no format for " + key);
    units.add_unit(Unit{key, std::string(*format)}, localizer.get_strings(key + ".variants"));
  }
  // A single immutable converter serves all three scales.
  converter.add_converter(std::make_shared<const TemperatureConverter>());
}

}  // namespace sumlet

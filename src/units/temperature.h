// SPDX-License-Identifier: MIT
#pragma once

#include "units/unit_converter.h"
#include "units/unit_manager.h"
#include "units/value_converter.h"
#include "vocabulary/localizer.h"

namespace sumlet {

// Celsius, Fahrenheit and Kelvin: different zero points, so every conversion
// goes through kelvin instead of a ratio.
class TemperatureConverter final : public ValueConverter {
 public:
  std::optional<Value> convert(const Value& value, InternedText target, const RateTable& rates) const override;
};

// Registers the three temperature units and appends their converter to the chain.
void add_temperature(const Localizer& localizer, UnitManager& units, UnitConverter& converter);

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "units/currency_json_parser.h"
#include "units/unit_manager.h"
#include "units/value_converter.h"
#include "vocabulary/localizer.h"

namespace sumlet {

// Converts between currencies through the rates stored in the run's rates under
// their codes: amounts per one unit of the rate files' common base.
class CurrencyConverter final : public ValueConverter {
 public:
  std::optional<Value> convert(const Value& value, InternedText target, const RateTable& rates) const override;
};

// Registers each rate's code as a unit, named by its code, its lower-case
// code (unless `exact_case` says the code is matched only as written) and the
// vocabulary's phrases, shown with the vocabulary's format.
void add_currency_units(const std::vector<CurrencyRate>& rates, const Localizer& localizer, UnitManager& units,
                        const std::function<bool(std::string_view)>& exact_case = {});

// Whether the vocabulary knows the code as a currency, or it is one of the
// best-known crypto-currencies, whose codes are no words of their own.
bool is_known_currency(std::string_view code, const Localizer& localizer);

}  // namespace sumlet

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
  explicit CurrencyConverter(std::shared_ptr<const UnitManager> units) : units_(std::move(units)) {}
  std::optional<Value> convert(const Value& value, InternedText target, const RateTable& rates) const override;

 private:
  std::shared_ptr<const UnitManager> units_;
};

// Registers each code as a currency unit, named by its code, its lower-case
// code (unless `exact_case` says the code is matched only as written) and the
// vocabulary's phrases, shown with the vocabulary's format.
void add_currency_units(const std::vector<std::string>& codes, const Localizer& localizer, UnitManager& units,
                        const std::function<bool(std::string_view)>& exact_case = {});

// Whether the vocabulary knows the code as a currency, or it is one of the
// best-known crypto-currencies, whose codes are no words of their own.
bool is_known_currency(std::string_view code, const Localizer& localizer);
// Those codes, in order: the vocabulary's keys written in capitals name its currencies.
std::vector<std::string> known_currency_codes(const Localizer& localizer);

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "units/currency.h"

#include <string>

#include "text/phrase_detector.h"

namespace sumlet {

std::optional<Value> CurrencyConverter::convert(const Value& value, InternedText target, const RateTable& rates) const {
  std::optional<Decimal> n = value.number();
  const std::string* unit = value.text(AttrKey::unit);
  if (!n || unit == nullptr) return std::nullopt;
  std::optional<Decimal> from_rate = rates.rate(*unit);
  std::optional<Decimal> to_rate = rates.rate(target.str());
  if (!from_rate || !to_rate) return std::nullopt;
  // Through the common base: divide first, as the rates are quoted per base unit.
  std::optional<Decimal> in_base = n->checked_div(*from_rate);
  std::optional<Decimal> converted = in_base ? in_base->checked_mul(*to_rate) : std::nullopt;
  if (!converted) return Value::with_error();  // a zero rate or a result out of range
  Value result = value;
  result.set(AttrKey::number, *converted);
  result.add_unit(target);
  return result;
}

void add_currency_units(const std::vector<CurrencyRate>& rates, const Localizer& localizer, UnitManager& units,
                        const std::function<bool(std::string_view)>& exact_case) {
  for (const CurrencyRate& rate : rates) {
    std::string lower = to_lower(rate.code);
    std::vector<std::string_view> phrases{rate.code};
    if (!exact_case || !exact_case(rate.code)) phrases.push_back(lower);
    std::vector<std::string_view> variants = localizer.get_strings(rate.code + ".variants");
    phrases.insert(phrases.end(), variants.begin(), variants.end());
    std::string format(localizer.get_string(rate.code + ".format").value_or(rate.code));
    units.add_unit(Unit{rate.code, std::move(format)}, phrases);
  }
}

bool is_known_currency(std::string_view code, const Localizer& localizer) {
  // The crypto-currencies every exchange lists; Bitcoin is in the vocabulary.
  static constexpr std::string_view kWellKnown[] = {"ETH", "SOL", "XRP", "ADA", "DOGE", "LTC", "USDT", "USDC"};
  for (std::string_view known : kWellKnown) {
    if (code == known) return true;
  }
  const std::string key(code);
  return !localizer.get_strings(key + ".variants").empty() || localizer.get_string(key + ".format").has_value();
}

}  // namespace sumlet

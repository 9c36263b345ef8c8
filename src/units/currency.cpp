// SPDX-License-Identifier: MIT
#include "units/currency.h"

#include <algorithm>
#include <string>

#include "text/phrase_detector.h"

namespace sumlet {

// Converts by dividing the amount by the source code's rate and multiplying by the target's, as
// both rates are amounts per base unit: 10 EUR at rate 0.5 and a USD rate of 1.1 give 20 base
// units, then 22 USD. A missing rate is noted only when both units are currencies, so other units
// pass on silently.
std::optional<Value> CurrencyConverter::convert(const Value& value, InternedText target, const RateTable& rates) const {
  std::optional<Decimal> n = value.number();
  const std::string* unit = value.text(AttrKey::unit);
  if (!n || unit == nullptr) return std::nullopt;
  std::optional<Decimal> from_rate = rates.rate(*unit);
  std::optional<Decimal> to_rate = rates.rate(target.str());
  if (!from_rate || !to_rate) {
    if (units_->is_currency(*unit) && units_->is_currency(target.str())) rates.note_missing();
    return std::nullopt;
  }
  // Through the common base: divide first, as the rates are quoted per base unit.
  std::optional<Decimal> in_base = n->checked_div(*from_rate);
  std::optional<Decimal> converted = in_base ? in_base->checked_mul(*to_rate) : std::nullopt;
  if (!converted) return Value::with_error();  // a zero rate or a result out of range
  // Copying the value keeps its other attributes; only the number and the unit are replaced.
  Value result = value;
  result.set(AttrKey::number, *converted);
  result.add_unit(target);
  return result;
}

namespace {

// The crypto-currencies every exchange lists; Bitcoin is in the vocabulary.
constexpr std::string_view kWellKnownCrypto[] = {"ETH", "SOL", "XRP", "ADA", "DOGE", "LTC", "USDT", "USDC"};

// Only three or more characters, each an upper-case letter or digit, pass: "USD" and "USDT" do,
// "Usd" and "EU" do not.
bool is_capitals_code(std::string_view code) {
  return code.size() >= 3 &&
         std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

}  // namespace

void add_currency_units(const std::vector<std::string>& codes, const Localizer& localizer, UnitManager& units,
                        const std::function<bool(std::string_view)>& exact_case) {
  for (const std::string& code : codes) {
    std::string lower = to_lower(code);
    std::vector<std::string_view> phrases{code};
    // Without an `exact_case` callback the lower-case code is always added as a phrase.
    if (!exact_case || !exact_case(code)) phrases.push_back(lower);
    std::vector<std::string_view> variants = localizer.get_strings(code + ".variants");
    phrases.insert(phrases.end(), variants.begin(), variants.end());
    // The bare code is the format where the vocabulary gives none.
    std::string format(localizer.get_string(code + ".format").value_or(code));
    units.add_unit(Unit{code, std::move(format), true}, phrases);
  }
}

bool is_known_currency(std::string_view code, const Localizer& localizer) {
  if (std::find(std::begin(kWellKnownCrypto), std::end(kWellKnownCrypto), code) != std::end(kWellKnownCrypto)) {
    return true;
  }
  const std::string key(code);
  // Either a variants list or a format entry is enough for a code to count as known.
  return !localizer.get_strings(key + ".variants").empty() || localizer.get_string(key + ".format").has_value();
}

std::vector<std::string> known_currency_codes(const Localizer& localizer) {
  std::vector<std::string> codes(std::begin(kWellKnownCrypto), std::end(kWellKnownCrypto));
  // Both tables are scanned, and the part of a key before its first dot is taken as the code:
  // "EUR.format" gives "EUR".
  for (const StringsParser* table : {&localizer.builtin(), &localizer.loc()}) {
    for (std::string_view key : table->keys()) {
      const std::size_t dot = key.find('.');
      if (dot != std::string_view::npos && is_capitals_code(key.substr(0, dot))) codes.emplace_back(key.substr(0, dot));
    }
  }
  // Sorting before `unique` drops duplicates, since one code appears under several keys and in
  // both tables.
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

}  // namespace sumlet

#include "currency_json_parser.h"

#include <nlohmann/json.hpp>

namespace sumlet {

std::vector<CurrencyRate> CurrencyJSONParser::parse(std::string_view text) {
  // ordered_json keeps members in text order, so a later duplicate code wins.
  auto document = nlohmann::ordered_json::parse(text, nullptr, false);
  std::vector<CurrencyRate> rates;
  if (!document.is_object()) return rates;
  auto found = document.find("rates");
  if (found == document.end() || !found->is_object()) return rates;
  for (const auto& [code, amount] : found->items()) {
    if (!amount.is_number()) continue;
    if (auto rate = Decimal::from_f64(amount.get<double>())) rates.push_back({code, *rate});
  }
  return rates;
}

}  // namespace sumlet

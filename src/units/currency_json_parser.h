// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "number/decimal.h"

namespace sumlet {

struct CurrencyRate {
  std::string code;
  Decimal rate;
};

// What a JSON rate document holds. Two shapes are known: a rate file,
// {"base": "USD", "timestamp": 1765843200, "rates": {"EUR": 0.92, ...}}, and an
// exchange-rate answer, {"data": {"currency": "USD", "rates": {"EUR": "0.92", ...}}},
// whose rates are decimal text.
struct JsonRates {
  enum class Shape { None, RateFile, ExchangeRates };
  Shape shape = Shape::None;
  // The code the rates are quoted against; empty when the document names none.
  std::string base;
  // The day the document says its rates are of, as YYYY-MM-DD; empty when it says none.
  std::string date;
  std::vector<CurrencyRate> rates;
  // Members passed over: refused codes, unusable numbers, rates beyond the limit.
  std::size_t skipped = 0;
};

struct JsonRateLimits {
  std::size_t max_rates = std::numeric_limits<std::size_t>::max();
  // Null accepts every code.
  std::function<bool(std::string_view)> accept_code;
};

class CurrencyJSONParser {
 public:
  // The members of a rate file's "rates" object, in text order, each an amount
  // of that currency worth one unit of the file's base currency. Malformed
  // files give no rates; members that are not usable numbers (text,
  // non-finite, negative, beyond the decimal's range) are skipped.
  static std::vector<CurrencyRate> parse(std::string_view text);

  // Either shape, read straight from the parser's events, keeping at most
  // `limits.max_rates` accepted rates however long the document is.
  static JsonRates read(std::string_view text, const JsonRateLimits& limits = {});
};

}  // namespace sumlet

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "number/decimal.h"

namespace sumlet {

struct CurrencyRate {
  std::string code;
  Decimal rate;
};

// Reads a rate file: the members of its "rates" object, in text order, each an
// amount of that currency worth one unit of the file's base currency.
class CurrencyJSONParser {
 public:
  // Malformed files give no rates; members that are not usable numbers (text,
  // non-finite, negative, beyond the decimal's range) are skipped.
  static std::vector<CurrencyRate> parse(std::string_view text);
};

}  // namespace sumlet

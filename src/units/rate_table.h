// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text_hash.h"
#include "number/decimal.h"
#include "units/currency_json_parser.h"

namespace sumlet {

// Each currency's rate against the feeds' common base: one of the base is
// `rate` of the currency. Converters read it; the calculator fills it when
// rates arrive.
class RateTable {
 public:
  // Stores each rate under its code, in order; a later code replaces an earlier one.
  void fill(const std::vector<CurrencyRate>& rates);
  // The code stays a currency but has no rate to convert with any more.
  void forget(std::string_view code);
  std::optional<Decimal> rate(std::string_view code) const;
  bool has_rate(std::string_view code) const { return rate(code).has_value(); }

 private:
  std::unordered_map<std::string, Decimal, TextHash, std::equal_to<>> rates_;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
  bool empty() const { return rates_.empty(); }

  // A converter that needed a currency's rate and found none notes it, for the
  // hint of the line being calculated; the calculator takes the note after
  // each line. A note, not a rate: the table is shared read-only otherwise.
  void note_missing() const { missed_ = true; }
  bool take_missed() const { return std::exchange(missed_, false); }

 private:
  std::unordered_map<std::string, Decimal, TextHash, std::equal_to<>> rates_;
  mutable bool missed_ = false;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "units/rate_table.h"

namespace sumlet {

// Rates are only inserted or replaced here; a code missing from `rates` keeps whatever rate an
// earlier fill gave it.
void RateTable::fill(const std::vector<CurrencyRate>& rates) {
  for (const CurrencyRate& rate : rates) rates_.insert_or_assign(rate.code, rate.rate);
}

void RateTable::forget(std::string_view code) {
  if (auto it = rates_.find(code); it != rates_.end()) rates_.erase(it);
}

// The map's transparent hash and equality let the string_view be looked up directly, with no
// std::string built for it.
std::optional<Decimal> RateTable::rate(std::string_view code) const {
  auto it = rates_.find(code);
  return it == rates_.end() ? std::nullopt : std::optional<Decimal>(it->second);
}

}  // namespace sumlet

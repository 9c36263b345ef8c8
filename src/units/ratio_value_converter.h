// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <unordered_map>

#include "line/interned_text.h"
#include "number/decimal.h"
#include "units/value_converter.h"

namespace sumlet {

// Converts between units of the catalogue through fixed ratios: each unit
// knows how many of its base unit one of it holds.
class RatioValueConverter final : public ValueConverter {
 public:
  // Replaces an earlier ratio of the same unit to the same base.
  void set_ratio(std::string_view unit, std::string_view base, const Decimal& ratio);

  // Direct to the base, inverse from it, or a partial step towards the base
  // that the unit converter's second pass completes.
  std::optional<Value> convert(const Value& value, InternedText target, const DataContext& data) const override;

 private:
  const Decimal* ratio(InternedText unit, InternedText base) const;

  // Keyed by name handles: a failed lookup, the common case in a chain of
  // converters, hashes no text.
  using RatiosTo = std::unordered_map<InternedText, Decimal, InternedText::Hash>;
  std::unordered_map<InternedText, RatiosTo, InternedText::Hash> ratios_;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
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
  // How many base units one unit holds: factor / divisor. The divisor is 1
  // except for ratios no finite decimal writes (a degree is π / 180): those
  // are applied multiplying first, so 180° is π exactly.
  struct Ratio {
    Decimal factor;
    Decimal divisor = Decimal::from_i64(1);
    bool divides = false;  // whether the divisor is other than 1
  };

  // Replaces an earlier ratio of the same unit to the same base.
  void set_ratio(std::string_view unit, std::string_view base, const Decimal& ratio);
  void set_ratio(std::string_view unit, std::string_view base, const Decimal& factor, const Decimal& divisor);

  // Direct to the base, inverse from it, or a partial step towards the base
  // that the unit converter's second pass completes.
  std::optional<Value> convert(const Value& value, InternedText target, const RateTable& rates) const override;

  // The base a unit is stored against and its ratio; none for a unit without one.
  struct ToBase {
    InternedText base;
    const Ratio* ratio;
  };
  std::optional<ToBase> to_base(InternedText unit) const;

 private:
  const Ratio* ratio(InternedText unit, InternedText base) const;

  // Keyed by name handles: a failed lookup, the common case in a chain of
  // converters, hashes no text.
  using RatiosTo = std::unordered_map<InternedText, Ratio, InternedText::Hash>;
  std::unordered_map<InternedText, RatiosTo, InternedText::Hash> ratios_;
};

}  // namespace sumlet

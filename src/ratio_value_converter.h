#pragma once

#include <string>
#include <unordered_map>

#include "decimal.h"
#include "text_hash.h"
#include "value_converter.h"

namespace sumlet {

// Converts between units of the catalogue through fixed ratios: each unit
// knows how many of its base unit one of it holds.
class RatioValueConverter final : public ValueConverter {
 public:
  // Replaces an earlier ratio of the same unit to the same base.
  void set_ratio(const std::string& unit, const std::string& base, const Decimal& ratio);

  // Direct to the base, inverse from it, or a partial step towards the base
  // that the unit converter's second pass completes.
  std::optional<Value> convert(const Value& value, std::string_view target, const DataContext& data) const override;

 private:
  const Decimal* ratio(std::string_view unit, std::string_view base) const;

  using RatiosTo = std::unordered_map<std::string, Decimal, TextHash, std::equal_to<>>;
  std::unordered_map<std::string, RatiosTo, TextHash, std::equal_to<>> ratios_;
};

}  // namespace sumlet

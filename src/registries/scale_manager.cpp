// SPDX-License-Identifier: MIT
#include "registries/scale_manager.h"

namespace sumlet {

void ScaleManager::add_scale(std::string name, std::int64_t power, const std::vector<std::string_view>& phrases) {
  // Phrases are registered before the power is stored because the name is moved into the map on
  // the next line.
  for (std::string_view phrase : phrases) detector_.add_phrase_for(name, phrase);
  powers_.insert_or_assign(std::move(name), power);
}

Value ScaleManager::power(const Value& value, std::string_view name) const {
  std::optional<Decimal> number = value.number();
  auto scale = powers_.find(std::string(name));
  if (!number || scale == powers_.end()) return value;
  // A power whose factor cannot be represented fails here in the same way as an overflowing
  // product below; both give the error mark.
  std::optional<Decimal> factor = Decimal::from_i64(10).checked_powi(scale->second);
  std::optional<Decimal> product = factor ? number->checked_mul(*factor) : std::nullopt;
  if (!product) return Value::with_error();
  // Copying the value keeps its other attributes; only the number is replaced.
  Value scaled = value;
  scaled.set(AttrKey::number, *product);
  return scaled;
}

}  // namespace sumlet

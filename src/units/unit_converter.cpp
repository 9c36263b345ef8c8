// SPDX-License-Identifier: MIT
#include "units/unit_converter.h"

namespace sumlet {

// Converters are kept in the order they are added, and both passes ask them in that order.
void UnitConverter::add_converter(std::shared_ptr<const ValueConverter> converter) {
  converters_.push_back(std::move(converter));
}

std::optional<Value> UnitConverter::iterate_over_converters(const Value& value, InternedText target,
                                                            const RateTable& rates) const {
  const InternedText* unit = value.name(AttrKey::unit);
  // A value with no unit takes the target unit without asking any converter: a bare 5 converted to
  // "m" becomes 5 m.
  if (unit == nullptr) return Value(value).with_unit(target);
  if (*unit == target) return value;
  for (const auto& converter : converters_) {
    // The first converter that answers wins, even if its answer carries the error mark, so later
    // converters never see that value.
    if (auto converted = converter->convert(value, target, rates)) return converted;
  }
  return std::nullopt;
}

std::optional<Value> UnitConverter::convert(const Value& value, InternedText target, const RateTable& rates) const {
  std::optional<Value> first = iterate_over_converters(value, target, rates);
  // A second pass runs from the first result. If that result is already in the target unit, the
  // check at the start returns it unchanged.
  if (!first || first->name(AttrKey::unit) == nullptr) return first;
  std::optional<Value> second = iterate_over_converters(*first, target, rates);
  if (!second) return std::nullopt;
  // An input with a unit must end in the target unit. Error-marked results pass through so the
  // failure is reported rather than treated as incompatible units.
  if (value.name(AttrKey::unit) != nullptr && !second->has_error()) {
    const InternedText* reached = second->name(AttrKey::unit);
    if (reached == nullptr || *reached != target) return std::nullopt;
  }
  return second;
}

}  // namespace sumlet

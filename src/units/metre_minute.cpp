// SPDX-License-Identifier: MIT
#include "units/metre_minute.h"

#include "units/unit_names.h"

namespace sumlet {

std::optional<Value> metres_as_minutes(const Value& value, InternedText other_unit, const UnitConverter& converter,
                                       const RateTable& rates) {
  // Interned once, on the first call.
  static const InternedText kMetre(unit_name::kMetre);
  static const InternedText kMinute(unit_name::kMinute);
  const InternedText* unit = value.name(AttrKey::unit);
  // Refused when the value has no unit, is not in metres, is being set against metres itself (so
  // "m in m" stays a length), or was not written as the bare letter m.
  if (unit == nullptr || *unit != kMetre || other_unit == kMetre || !value.integer(AttrKey::letter_m)) {
    return std::nullopt;
  }
  Value minutes = Value(value).with_unit(kMinute);
  // This conversion only tests that the other unit takes minutes; a failure or error means it is
  // not a time. The minutes value is returned, not the converted one.
  std::optional<Value> as_other = converter.convert(minutes, other_unit, rates);
  if (!as_other || as_other->has_error()) return std::nullopt;
  return minutes;
}

}  // namespace sumlet

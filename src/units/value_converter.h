// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "line/value.h"
#include "units/rate_table.h"

namespace sumlet {

// Turns a value into another unit. Converters answer nothing when the
// conversion is not theirs to make, and a value carrying the error mark when
// it is theirs but fails (a zero ratio or rate, a result out of range).
class ValueConverter {
 public:
  virtual ~ValueConverter() = default;
  virtual std::optional<Value> convert(const Value& value, InternedText target, const RateTable& rates) const = 0;
};

}  // namespace sumlet

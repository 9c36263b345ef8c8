// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "units/value_converter.h"

namespace sumlet {

// The calculator's converter chain: asks each converter in order, in two
// passes, because a ratio conversion reaches any unit via its base.
class UnitConverter {
 public:
  void add_converter(std::shared_ptr<const ValueConverter> converter);

  // The value in the target unit; a bare number simply takes the unit. No
  // result when the units are incompatible.
  std::optional<Value> convert(const Value& value, InternedText target, const RateTable& rates) const;

 private:
  std::optional<Value> iterate_over_converters(const Value& value, InternedText target, const RateTable& rates) const;

  std::vector<std::shared_ptr<const ValueConverter>> converters_;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include "registries/func.h"

namespace sumlet {

// Functions of a list of numbers: gcd and lcm of whole numbers, max, min,
// the sum, the mean and the median. The arguments share one unit or have none; the
// result keeps it.
class SeveralNumberFns final : public Func {
 public:
  std::optional<Value> evaluate(std::string_view name, const std::vector<Value>& args,
                                const DataContext& data) const override;
};

}  // namespace sumlet

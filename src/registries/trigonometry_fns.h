// SPDX-License-Identifier: MIT
#pragma once

#include "registries/func.h"

namespace sumlet {

// Circular, inverse circular and hyperbolic functions of the first argument,
// computed on floats. Angles are radians whatever unit the argument carries.
class TrigonometryFns final : public Func {
 public:
  std::optional<Value> evaluate(std::string_view name, const std::vector<Value>& args,
                                const DataContext& data) const override;
};

}  // namespace sumlet

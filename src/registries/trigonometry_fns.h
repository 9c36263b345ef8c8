// SPDX-License-Identifier: MIT
#pragma once

#include "registries/func.h"

namespace sumlet {

// Circular, inverse circular and hyperbolic functions of the first argument,
// computed on floats. sin, cos and tan take an angle in degrees, gradians,
// turns, arcminutes or radians and answer a plain number; a bare number is
// radians.
class TrigonometryFns final : public Func {
 public:
  std::optional<Value> evaluate(std::string_view name, const std::vector<Value>& args,
                                const DataContext& data) const override;
};

}  // namespace sumlet

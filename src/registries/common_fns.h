// SPDX-License-Identifier: MIT
#pragma once

#include "registries/func.h"

namespace sumlet {

// Roots, logarithms, rounding and absolute value of the first argument, in
// decimal arithmetic except for the cube root.
class CommonFns final : public Func {
 public:
  std::optional<Value> evaluate(std::string_view name, const std::vector<Value>& args,
                                const DataContext& data) const override;
};

}  // namespace sumlet

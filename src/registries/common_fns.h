// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "registries/func.h"

namespace sumlet {

// The name of a unit's root of a degree ("m2" and 2 give "m"); none where the
// unit's powers do not divide.
using UnitRoot = std::function<std::optional<std::string>(std::string_view unit, int degree)>;

// Roots, logarithms, rounding and absolute value of the first argument, in
// decimal arithmetic except for the cube root. A root of a quantity is in the
// root of its unit, of a percentage a plain number.
class CommonFns final : public Func {
 public:
  explicit CommonFns(UnitRoot unit_root = {}) : unit_root_(std::move(unit_root)) {}

  std::optional<Value> evaluate(std::string_view name, const std::vector<Value>& args,
                                const DataContext& data) const override;

 private:
  std::optional<Value> root(const Value& argument, int degree) const;

  UnitRoot unit_root_;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "registries/builtin_functions.h"

#include "registries/common_fns.h"
#include "registries/trigonometry_fns.h"

namespace sumlet {

void add_functions(FuncManager& functions, UnitRoot unit_root) {
  auto common = std::make_shared<const CommonFns>(std::move(unit_root));
  auto trigonometry = std::make_shared<const TrigonometryFns>();
  for (std::string_view name : {"sqrt", "cbrt", "log", "ln", "round", "ceil", "floor", "abs"}) {
    functions.add_func(std::string(name), {name}, common);
  }
  for (std::string_view name : {"sin", "asin", "sinh", "cos", "acos", "cosh", "tan", "atan", "tanh"}) {
    functions.add_func(std::string(name), {name}, trigonometry);
  }
}

}  // namespace sumlet

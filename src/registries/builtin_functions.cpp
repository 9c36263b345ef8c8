// SPDX-License-Identifier: MIT
#include "registries/builtin_functions.h"

#include <memory>
#include <string>

#include "registries/common_fns.h"
#include "registries/trigonometry_fns.h"

namespace sumlet {

namespace {

// To add a function: a row here, its implementation, and its spellings under
// "<name>.variants" in the strings file.
constexpr FunctionRow kFunctions[] = {
    {"sqrt", 1, 1, square_root},
    {"cbrt", 1, 1, cube_root},
    {"log", 1, 2, logarithm},  // log x is to base 10, log(x, b) to base b
    {"ln", 1, 1, natural_logarithm},
    {"round", 1, 1, round_to_integer},
    {"ceil", 1, 1, ceiling},
    {"floor", 1, 1, floor_of},
    {"trunc", 1, 1, truncate_toward_zero},
    {"abs", 1, 1, absolute_value},
    {"double", 1, 1, doubled},
    {"triple", 1, 1, tripled},
    {"half", 1, 1, half_of},
    {"quarter", 1, 1, quarter_of},
    {"sin", 1, 1, sine},
    {"cos", 1, 1, cosine},
    {"tan", 1, 1, tangent},
    {"asin", 1, 1, arc_sine},
    {"acos", 1, 1, arc_cosine},
    {"atan", 1, 1, arc_tangent},
    {"sinh", 1, 1, hyperbolic_sine},
    {"cosh", 1, 1, hyperbolic_cosine},
    {"tanh", 1, 1, hyperbolic_tangent},
};

}  // namespace

std::span<const FunctionRow> builtin_function_rows() { return kFunctions; }

void add_functions(FuncManager& functions, const Localizer& localizer) {
  for (const FunctionRow& row : kFunctions) {
    std::vector<std::string_view> phrases = localizer.get_strings(std::string(row.name) + ".variants");
    if (phrases.empty()) phrases.push_back(row.name);
    functions.add_func(std::string(row.name), phrases, std::make_shared<const RowFunc>(row));
  }
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "registries/builtin_functions.h"

#include <memory>
#include <string>

#include "registries/common_fns.h"
#include "registries/several_number_fns.h"
#include "registries/trigonometry_fns.h"

namespace sumlet {

namespace {

// To add a function: a row here, its implementation, and its spellings under
// "<name>.variants" in the strings file.
constexpr std::size_t kMostArguments = 1000;

constexpr FunctionRow kFunctions[] = {
    {"sqrt", 1, 1, square_root},
    {"cbrt", 1, 1, cube_root},
    {"root", 2, 2, nth_root},  // root(81, 4)
    {"log", 1, 2, logarithm},  // log x is to base 10, log(x, b) to base b
    {"ln", 1, 1, natural_logarithm},
    {"log2", 1, 1, binary_logarithm},  // log2 64 is 6, not the logarithm of 64 with the 2 dropped
    {"round", 1, 2, round_number},     // round(x, n): to n decimal places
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
    // Functions of several numbers, called with parentheses: max(3, 9, 4).
    {"gcd", 2, kMostArguments, greatest_common_divisor},
    {"lcm", 2, kMostArguments, least_common_multiple},
    {"max", 2, kMostArguments, maximum},
    {"min", 2, kMostArguments, minimum},
    {"sum", 2, kMostArguments, total},
    {"mean", 2, kMostArguments, mean},
    {"median", 2, kMostArguments, median},
};

}  // namespace

std::span<const FunctionRow> builtin_function_rows() { return kFunctions; }

void add_functions(FuncManager& functions, const Localizer& localizer) {
  for (const FunctionRow& row : kFunctions) {
    std::vector<std::string_view> phrases = localizer.get_strings(std::string(row.name) + ".variants");
    if (phrases.empty()) phrases.push_back(row.name);
    // A function of at least two arguments is only ever called with parentheses,
    // and its names stay free for other uses elsewhere ("min", "average").
    const auto call = row.min_args >= 2 ? FuncManager::Call::Parenthesized : FuncManager::Call::Plain;
    functions.add_func(std::string(row.name), phrases, std::make_shared<const RowFunc>(row), call);
  }
}

}  // namespace sumlet

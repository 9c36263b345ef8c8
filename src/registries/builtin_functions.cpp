// SPDX-License-Identifier: MIT
#include "registries/builtin_functions.h"

#include "registries/common_fns.h"
#include "registries/several_number_fns.h"
#include "registries/trigonometry_fns.h"

namespace sumlet {

namespace {

// The name and the spellings under "<name>.variants".
std::vector<std::string_view> phrases_of(std::string_view name, const Localizer& localizer) {
  std::vector<std::string_view> phrases = localizer.get_strings(std::string(name) + ".variants");
  phrases.push_back(name);
  return phrases;
}

}  // namespace

void add_functions(FuncManager& functions, const Localizer& localizer) {
  auto common = std::make_shared<const CommonFns>();
  auto trigonometry = std::make_shared<const TrigonometryFns>();
  auto several = std::make_shared<const SeveralNumberFns>();
  for (std::string_view name : {"sqrt", "cbrt", "log", "ln", "round", "ceil", "floor", "abs"}) {
    functions.add_func(std::string(name), phrases_of(name, localizer), common);
  }
  // "root" is a word of notes too; root(81, 4) takes its degree in the parentheses.
  functions.add_func("root", {"root"}, common, FuncManager::Call::Parenthesized);
  for (std::string_view name : {"sin", "asin", "sinh", "cos", "acos", "cosh", "tan", "atan", "tanh"}) {
    functions.add_func(std::string(name), {name}, trigonometry);
  }
  for (std::string_view name : {"gcd", "lcm", "max", "min", "mean", "median", "sum"}) {
    functions.add_func(std::string(name), phrases_of(name, localizer), several, FuncManager::Call::Parenthesized);
  }
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "registries/func.h"

namespace sumlet {

std::optional<Decimal> first_number(const std::vector<Value>& args) {
  if (args.empty()) return std::nullopt;
  return args.front().number();
}

Value with_result(const Value& argument, const std::optional<Decimal>& number) {
  // No number marks the result as an error: the function applied but failed.
  if (!number) return Value::with_error();
  // The argument is copied whole, so its unit and representation stay and only the number changes.
  Value result = argument;
  result.set(AttrKey::number, *number);
  return result;
}

}  // namespace sumlet

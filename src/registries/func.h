// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "context/data_context.h"
#include "line/value.h"

namespace sumlet {

// One or more named operations on argument values. No result means the
// function does not apply to these arguments and its element stays; a value
// carrying the error mark means it applies but failed (ln 0).
class Func {
 public:
  virtual ~Func() = default;
  virtual std::optional<Value> evaluate(std::string_view name, const std::vector<Value>& args,
                                        const DataContext& data) const = 0;
};

// The first argument's number; absent without arguments or when it has none.
std::optional<Decimal> first_number(const std::vector<Value>& args);
// The argument with its number replaced, so its unit and representation stay
// (sqrt 0x10 shows as 0x4); the error mark when the computation failed.
Value with_result(const Value& argument, const std::optional<Decimal>& number);

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "registries/func.h"

namespace sumlet {

// What a function computes from its arguments: no result where it does not
// apply (a missing number, outside its domain), the error mark where it
// applies but fails (ln 0).
using FunctionImpl = std::optional<Value> (*)(const std::vector<Value>& args);

// One built-in function: its key, how many arguments it takes and what it
// computes. Its spellings are the strings file's "<name>.variants".
struct FunctionRow {
  std::string_view name;
  std::size_t min_args;
  std::size_t max_args;
  FunctionImpl compute;
};

// A function given by its row: it answers only under its own name and for a
// number of arguments the row allows.
class RowFunc final : public Func {
 public:
  explicit RowFunc(const FunctionRow& row) : row_(row) {}
  std::optional<Value> evaluate(std::string_view name, const std::vector<Value>& args,
                                const DataContext& data) const override;

 private:
  const FunctionRow& row_;
};

}  // namespace sumlet

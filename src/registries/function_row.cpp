// SPDX-License-Identifier: MIT
#include "registries/function_row.h"

namespace sumlet {

std::optional<Value> RowFunc::evaluate(std::string_view name, const std::vector<Value>& args,
                                       const DataContext&) const {
  // A different name, or an argument count outside min_args to max_args with both ends allowed,
  // gives no result instead of calling compute.
  if (name != row_.name || args.size() < row_.min_args || args.size() > row_.max_args) return std::nullopt;
  return row_.compute(args);
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "line/value.h"
#include "pipeline/evaluator.h"

namespace sumlet {

// Computes one operator over two operand values. No result means the
// operation does not apply; a value carrying the error mark means it applies
// but failed (overflow, division by zero).
class BinaryOp {
 public:
  virtual ~BinaryOp() = default;
  virtual std::optional<Value> evaluate_op(std::string_view op, const Value& left, const Value& right,
                                           const EvalContext& context) const = 0;
};

}  // namespace sumlet

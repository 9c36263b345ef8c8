// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/binary_ops/decimal_binary_op.h"
#include "pipeline/stages/binary_op_evaluator.h"

namespace sumlet {

// The arithmetic stage: a number, one of the eleven arithmetic operators, a number.
class DecimalBinaryOpEvaluator final : public BinaryOpEvaluator {
 public:
  explicit DecimalBinaryOpEvaluator(std::shared_ptr<const DecimalBinaryOp> op);
};

}  // namespace sumlet

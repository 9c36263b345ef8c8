#pragma once

#include <memory>

#include "eval/binary_op_evaluator.h"
#include "eval/decimal_binary_op.h"

namespace sumlet {

// The arithmetic stage: a number, one of the eleven arithmetic operators, a number.
class DecimalBinaryOpEvaluator final : public BinaryOpEvaluator {
 public:
  explicit DecimalBinaryOpEvaluator(std::shared_ptr<const DecimalBinaryOp> op);
};

}  // namespace sumlet

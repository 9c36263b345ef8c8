// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/binary_ops/percent_binary_op.h"
#include "pipeline/stages/binary_op_evaluator.h"

namespace sumlet {

// The percentage stage: a number, one of the nine percentage phrases, a number.
class PercentEval final : public BinaryOpEvaluator {
 public:
  explicit PercentEval(std::shared_ptr<const PercentBinaryOp> op);
};

}  // namespace sumlet

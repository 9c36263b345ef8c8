#pragma once

#include <memory>

#include "eval/binary_op_evaluator.h"
#include "eval/percent_binary_op.h"

namespace sumlet {

// The percentage stage: a number, one of the nine percentage phrases, a number.
class PercentEval final : public BinaryOpEvaluator {
 public:
  explicit PercentEval(std::shared_ptr<const PercentBinaryOp> op);
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "pipeline/stages/percent_eval.h"

#include "matcher/decimal_op_matcher.h"
#include "registries/op_keys.h"

namespace sumlet {

// Only these nine phrases are matched, each between two numbers; the shared percentage operation
// computes every one of them, so one instance can serve this stage and the question stages alike.
PercentEval::PercentEval(std::shared_ptr<const PercentBinaryOp> op)
    : BinaryOpEvaluator(
          std::make_unique<DecimalOpMatcher>(DecimalOpMatcher::with_ops(
              {std::string(op_key::kPercentOf), std::string(op_key::kPercentOn), std::string(op_key::kPercentOff),
               std::string(op_key::kAsPercentOf), std::string(op_key::kAsPercentOn), std::string(op_key::kAsPercentOff),
               std::string(op_key::kPercentOfWhatIs), std::string(op_key::kPercentOnWhatIs),
               std::string(op_key::kPercentOffWhatIs)})),
          std::move(op), "PercentEval") {}

}  // namespace sumlet

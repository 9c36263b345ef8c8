// SPDX-License-Identifier: MIT
#include "pipeline/stages/decimal_binary_op_evaluator.h"

#include "matcher/decimal_op_matcher.h"
#include "registries/op_keys.h"

namespace sumlet {

// The matcher accepts only these eleven operator keys, so a triple with any other operator is left
// for another stage. Each match goes to the given decimal operation through the base class's
// evaluate.
DecimalBinaryOpEvaluator::DecimalBinaryOpEvaluator(std::shared_ptr<const DecimalBinaryOp> op)
    : BinaryOpEvaluator(std::make_unique<DecimalOpMatcher>(DecimalOpMatcher::with_ops(
                            {std::string(op_key::kAdd), std::string(op_key::kSubtract), std::string(op_key::kMultiply),
                             std::string(op_key::kDivide), std::string(op_key::kPower), std::string(op_key::kModulo),
                             std::string(op_key::kBitAnd), std::string(op_key::kBitOr), std::string(op_key::kBitXor),
                             std::string(op_key::kShiftRight), std::string(op_key::kShiftLeft)})),
                        std::move(op), "DecimalBinaryOpEvaluator") {}

}  // namespace sumlet

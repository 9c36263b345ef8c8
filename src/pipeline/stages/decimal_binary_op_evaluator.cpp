#include "pipeline/stages/decimal_binary_op_evaluator.h"

#include "matcher/decimal_op_matcher.h"

namespace sumlet {

DecimalBinaryOpEvaluator::DecimalBinaryOpEvaluator(std::shared_ptr<const DecimalBinaryOp> op)
    : BinaryOpEvaluator(std::make_unique<DecimalOpMatcher>(DecimalOpMatcher::with_ops(
                            {"+", "-", "*", "/", "exp", "mod", "and", "or", "xor", "rshift", "lshift"})),
                        std::move(op), "DecimalBinaryOpEvaluator") {}

}  // namespace sumlet

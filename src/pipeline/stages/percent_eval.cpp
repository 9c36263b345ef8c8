#include "pipeline/stages/percent_eval.h"

#include "matcher/decimal_op_matcher.h"

namespace sumlet {

PercentEval::PercentEval(std::shared_ptr<const PercentBinaryOp> op)
    : BinaryOpEvaluator(std::make_unique<DecimalOpMatcher>(DecimalOpMatcher::with_ops(
                            {"of", "on", "off", "aspof", "aspon", "aspoff", "pofw", "ponw", "poffw"})),
                        std::move(op), "PercentEval") {}

}  // namespace sumlet

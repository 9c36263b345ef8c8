// SPDX-License-Identifier: MIT
#include "pipeline/stages/scale_evaluator.h"

#include "matcher/scale_expression_matcher.h"

namespace sumlet {

ScaleEvaluator::ScaleEvaluator(std::shared_ptr<const ScaleManager> scales)
    : ReducingEvaluator(std::make_unique<ScaleExpressionMatcher>()), scales_(std::move(scales)) {}

std::optional<Value> ScaleEvaluator::reduce(const ElementList& list, const Match& match, const EvalContext&) const {
  // The number opens the run and the scale word follows it; a missing result leaves the run as it
  // is.
  return scales_->power(list.elements[match.start].value, *list.elements[match.start + 1].value.text(AttrKey::scale));
}

}  // namespace sumlet

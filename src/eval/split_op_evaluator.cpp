/*
 * Builds a split evaluator on each call from the operator table's priorities. The split points are
 * the prioritised operators that the finder locates, and each point's priority is looked up by its
 * operator text.
 */
#include "eval/split_op_evaluator.h"

#include "eval/split_evaluator.h"
#include "matcher/finder_matcher.h"
#include "matcher/prioritized_operation_matcher.h"
#include "matcher/split_operation_matcher.h"

namespace sumlet {

std::optional<ElementList> SplitOpEvaluator::evaluate(const ElementList& list, const EvalContext& context) const {
  const auto& priorities = ops_->priorities();
  auto split_points = std::make_unique<SplitOperationMatcher>(
      std::make_unique<FinderMatcher>(std::make_unique<PrioritizedOperationMatcher>(priorities)));
  SplitEvaluator split(std::move(split_points), [&priorities](const Element& element) {
    // at() throws std::out_of_range for operator text missing from the table. The lambda holds the
    // table by reference, which is valid only while this call runs.
    return priorities.at(*element.value.text(AttrKey::op));
  });
  return split.evaluate(list, context);
}

}  // namespace sumlet

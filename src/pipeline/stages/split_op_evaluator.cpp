// SPDX-License-Identifier: MIT
#include "pipeline/stages/split_op_evaluator.h"

#include "matcher/finder_matcher.h"
#include "matcher/prioritized_operation_matcher.h"
#include "matcher/split_operation_matcher.h"

namespace sumlet {

namespace {

// The table is the registry's own, held by ops_ for the evaluator's lifetime.
SplitEvaluator split_at_priorities(const OpPriorities& priorities) {
  // Split points are operators that have an entry in the priority table, found anywhere in the
  // list.
  auto split_points = std::make_unique<SplitOperationMatcher>(
      std::make_unique<FinderMatcher>(std::make_unique<PrioritizedOperationMatcher>(priorities)));
  // The table is captured by reference. Each split point's op name is looked up in it, and the
  // lowest value is cut first.
  return SplitEvaluator(std::move(split_points), [&priorities](const Element& element) {
    return priorities.at(*element.value.name(AttrKey::op));
  });
}

}  // namespace

// ops_ is declared before split_, so it is set first. That is why ops_->priorities() can be read
// here, while the moved-from parameter could not.
SplitOpEvaluator::SplitOpEvaluator(std::shared_ptr<const OpManager> ops)
    : ops_(std::move(ops)), split_(split_at_priorities(ops_->priorities())) {}

bool SplitOpEvaluator::evaluate(ElementList& list, const EvalContext& context) const {
  return split_.evaluate(list, context);
}

}  // namespace sumlet

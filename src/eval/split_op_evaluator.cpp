#include "eval/split_op_evaluator.h"

#include "eval/split_evaluator.h"
#include "matcher/operations_matcher.h"
#include "matcher/split_operation_matcher.h"

namespace sumlet {

std::optional<ElementList> SplitOpEvaluator::evaluate(const ElementList& list, const EvalContext& context) const {
  auto priorities = ops_->priorities();
  std::vector<std::string> names;
  names.reserve(priorities.size());
  for (const auto& entry : priorities) names.push_back(entry.first);
  auto split_points = std::make_unique<SplitOperationMatcher>(
      std::make_unique<FinderMatcher>(OperationsMatcher::operations_finder(std::move(names))));
  SplitEvaluator split(std::move(split_points), [priorities = std::move(priorities)](const Element& element) {
    const std::string* op = element.value.text(AttrKey::op);
    return priorities.at(*op);
  });
  return split.evaluate(list, context);
}

}  // namespace sumlet

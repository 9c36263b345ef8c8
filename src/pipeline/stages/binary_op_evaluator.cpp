// SPDX-License-Identifier: MIT
#include "pipeline/stages/binary_op_evaluator.h"

namespace sumlet {

BinaryOpEvaluator::BinaryOpEvaluator(std::unique_ptr<Matcher> matcher, std::shared_ptr<const BinaryOp> op,
                                     std::string type_name)
    : matcher_(std::move(matcher)), op_(std::move(op)), type_name_(std::move(type_name)) {}

bool BinaryOpEvaluator::evaluate(ElementList& list, const EvalContext& context) const {
  // Only the first match found from position 0 is reduced, so each call replaces at most one
  // triple.
  Matches found = matcher_->matches(list, 0);
  if (found.empty()) return false;
  const Match& match = found.front();
  // The operator comes from the element right after the left operand, and the right operand is the
  // match's last element.
  const std::string* op = list.elements[match.start + 1].value.text(AttrKey::op);
  if (op == nullptr) return false;
  std::optional<Value> result =
      op_->evaluate_op(*op, list.elements[match.start].value, list.elements[match.end - 1].value, context);
  // When the operation gives no value, the list stays as it was and false reports that nothing
  // changed.
  if (!result) return false;
  list.replace_elements_with_value(match.start, match.end, std::move(*result));
  return true;
}

}  // namespace sumlet

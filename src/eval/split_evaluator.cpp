/*
 * Splits a line at one operator, evaluates each side through the context's evaluator and joins the
 * results around the operator element. The split point is the candidate with the lowest priority,
 * so that operator binds last.
 */
#include "eval/split_evaluator.h"

#include "eval/eval_limits.h"
#include "eval/failed_line.h"

namespace sumlet {

SplitEvaluator::SplitEvaluator(std::unique_ptr<Matcher> split_points, Priority priority)
    : split_points_(std::move(split_points)), priority_(std::move(priority)) {}

std::optional<ElementList> SplitEvaluator::evaluate(const ElementList& list, const EvalContext& context) const {
  Matches candidates = split_points_->matches(list, 0);
  if (candidates.empty()) return std::nullopt;
  // Every candidate can cost a level of nesting; a chain longer than the limit
  // is refused at once instead of being copied level after level.
  if (static_cast<std::int64_t>(candidates.size()) > kMaxEvalLevel) return failed_line(list);

  std::size_t chosen = candidates.back().start;
  std::int64_t lowest = priority_(list.elements[chosen]);
  // Scanning right to left and replacing only on a strictly lower priority picks the rightmost
  // among equals. Example: in 1 - 2 - 3 both minus signs tie, so the split falls at the second and
  // 1 - 2 is evaluated as one side, which makes the chain left-associative.
  for (auto it = candidates.rbegin() + 1; it != candidates.rend(); ++it) {
    std::int64_t p = priority_(list.elements[it->start]);
    if (p < lowest) {
      lowest = p;
      chosen = it->start;
    }
  }

  ElementList joined;
  // A side whose evaluation gives nothing adds no elements; the operator element is kept either
  // way.
  if (auto left = context.evaluator.evaluate(list.element_list_in(0, chosen), context)) joined = std::move(*left);
  joined.elements.push_back(list.elements[chosen]);
  if (auto right = context.evaluator.evaluate(list.element_list_in(chosen + 1, list.size()), context)) {
    joined.elements.insert(joined.elements.end(), std::make_move_iterator(right->elements.begin()),
                           std::make_move_iterator(right->elements.end()));
  }
  return joined;
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "pipeline/stages/split_evaluator.h"

#include "pipeline/eval_limits.h"
#include "pipeline/failed_line.h"
#include "pipeline/nested_eval.h"

namespace sumlet {

SplitEvaluator::SplitEvaluator(std::unique_ptr<Matcher> split_points, Priority priority)
    : split_points_(std::move(split_points)), priority_(std::move(priority)) {}

// Kept out of evaluate(), which recurses once per cut: the candidates would
// otherwise sit in every level's frame of a long chain.
[[gnu::noinline]] SplitEvaluator::Cut SplitEvaluator::loosest_cut(const ElementList& list) const {
  Matches candidates = split_points_->matches(list, 0);
  if (candidates.empty()) return {};
  // Every candidate can cost a level of nesting; a chain longer than the limit
  // is refused at once instead of being copied level after level.
  if (static_cast<std::int64_t>(candidates.size()) > kMaxEvalLevel) return {std::nullopt, true};

  std::size_t chosen = candidates.back().start;
  std::int64_t lowest = priority_(list.elements[chosen]);
  for (auto it = candidates.rbegin() + 1; it != candidates.rend(); ++it) {
    std::int64_t p = priority_(list.elements[it->start]);
    if (p < lowest) {
      lowest = p;
      chosen = it->start;
    }
  }
  return {chosen};
}

bool SplitEvaluator::evaluate(ElementList& list, const EvalContext& context) const {
  Cut cut = loosest_cut(list);
  if (cut.refused) return fail_line(list);
  if (!cut.index) return false;
  // Left side first, then the right, each in place around the split point.
  const std::size_t split_point = evaluate_slice(list, 0, *cut.index, context);
  evaluate_slice(list, split_point + 1, list.size(), context);
  return true;
}

}  // namespace sumlet

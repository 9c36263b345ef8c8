// SPDX-License-Identifier: MIT
#include "pipeline/stages/split_evaluator.h"

#include "pipeline/eval_limits.h"
#include "pipeline/failed_line.h"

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

namespace {

// One side of the cut through the whole pipeline. Kept small and apart: a long
// chain recurses through here once per cut.
[[gnu::noinline]] ElementList evaluated_side(const ElementList& list, std::size_t start, std::size_t end,
                                             const EvalContext& context) {
  std::optional<ElementList> side = context.evaluator.evaluate(list.element_list_in(start, end), context);
  return side ? std::move(*side) : ElementList{};
}

// Appends the other list's elements.
[[gnu::noinline]] void append(ElementList& to, ElementList from) {
  to.elements.insert(to.elements.end(), std::make_move_iterator(from.elements.begin()),
                     std::make_move_iterator(from.elements.end()));
}

[[gnu::noinline]] void append_copy(ElementList& to, const Element& element) { to.elements.push_back(element); }

}  // namespace

std::optional<ElementList> SplitEvaluator::evaluate(const ElementList& list, const EvalContext& context) const {
  Cut cut = loosest_cut(list);
  if (cut.refused) return failed_line(list);
  if (!cut.index) return std::nullopt;
  const std::size_t chosen = *cut.index;

  ElementList joined = evaluated_side(list, 0, chosen, context);
  append_copy(joined, list.elements[chosen]);
  append(joined, evaluated_side(list, chosen + 1, list.size(), context));
  return joined;
}

}  // namespace sumlet

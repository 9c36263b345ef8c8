// SPDX-License-Identifier: MIT
#include "pipeline/stages/parentheses_evaluator.h"

#include <algorithm>
#include <vector>

#include "matcher/matcher.h"
#include "pipeline/eval_limits.h"
#include "pipeline/failed_line.h"
#include "pipeline/nested_eval.h"
#include "registries/op_keys.h"

namespace sumlet {

namespace {

bool is_op(const Element& element, InternedText op) {
  const InternedText* name = element.value.name(AttrKey::op);
  return name != nullptr && *name == op;
}

// Top-level groups, left to right: each "(" whose matching ")" exists and that
// lies in no earlier group. One pass with a stack, where scanning from every
// "(" would be quadratic on lines full of unclosed ones. Empty when nesting
// exceeds the evaluation limit.
std::optional<std::vector<ElementRun>> top_level_groups(const ElementList& list) {
  static const InternedText kOpen(op_key::kOpenGroup);
  static const InternedText kClose(op_key::kCloseGroup);
  auto opens = [](const Element& element) { return is_op(element, kOpen); };
  // Most lists have no group: they cost one scan and no allocation.
  if (std::none_of(list.elements.begin(), list.elements.end(), opens)) return std::vector<ElementRun>{};
  std::vector<std::size_t> partner(list.size(), 0);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (opens(list.elements[i])) {
      open.push_back(i);
      if (static_cast<std::int64_t>(open.size()) > kMaxEvalLevel) return std::nullopt;
    } else if (is_op(list.elements[i], kClose) && !open.empty()) {
      partner[open.back()] = i;
      open.pop_back();
    }
  }
  std::vector<ElementRun> groups;
  for (std::size_t q = 0; q < list.size();) {
    if (partner[q] != 0) {
      groups.emplace_back(q, partner[q] + 1);
      q = partner[q] + 1;
    } else {
      ++q;
    }
  }
  return groups;
}

// The two elements as one, with the given value: their ranges united, their marks in order.
Element joined(Value value, const AttrText& first, const AttrText& second) {
  AttrText text{{}, Substr{first.substr.text, 0, 0}};
  text.absorb(first);
  text.absorb(second);
  return Element{std::move(value), std::move(text)};
}

// Folds a group's parentheses at open and close into the first and last
// elements between them, in place: a group nested a thousand deep gathers its
// parentheses' marks level by level, and a copy of them a level is quadratic.
// An empty group becomes one element without a value. Kept out of evaluate(),
// which recurses once per nesting level: these temporaries would otherwise sit
// in every level's frame.
[[gnu::noinline]] void fold_group(ElementVector& elements, std::size_t open, std::size_t close) {
  if (open + 1 == close) {
    elements[open] = joined(Value(), elements[open].attr_text, elements[close].attr_text);
  } else {
    elements[close - 1].attr_text.absorb(elements[close].attr_text);
    elements[open + 1].attr_text.absorb_before(elements[open].attr_text);
  }
  elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(close));
  if (open + 1 != close) elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(open));
}

// Appends the elements [start, end) of the other list, moved.
void append_moved(ElementVector& to, ElementVector& from, std::size_t start, std::size_t end) {
  to.insert(to.end(), std::make_move_iterator(from.begin() + static_cast<std::ptrdiff_t>(start)),
            std::make_move_iterator(from.begin() + static_cast<std::ptrdiff_t>(end)));
}

}  // namespace

bool ParenthesesEvaluator::evaluate(ElementList& list, const EvalContext& context) const {
  std::optional<std::vector<ElementRun>> groups = top_level_groups(list);
  if (!groups) return fail_line(list);
  if (groups->empty()) return false;
  if (groups->size() == 1) {
    // One group, the nested case: evaluated in the list's own buffer.
    const auto [open, end] = groups->front();
    std::size_t close = end - 1;
    if (open + 1 < close) close = evaluate_slice(list, open + 1, close, context);
    fold_group(list.elements, open, close);
    return true;
  }
  // Built left to right in one pass; folding group after group in place
  // would shift the rest of the line each time.
  ElementVector working;
  working.reserve(list.size());
  std::size_t copied = 0;
  for (auto [open, end] : *groups) {
    append_moved(working, list.elements, copied, open + 1);
    ElementList inside;
    append_moved(inside.elements, list.elements, open + 1, end - 1);
    if (!inside.empty()) context.evaluator.evaluate(inside, context);
    const std::size_t inner_open = working.size() - 1;
    append_moved(working, inside.elements, 0, inside.size());
    working.push_back(std::move(list.elements[end - 1]));
    fold_group(working, inner_open, working.size() - 1);
    copied = end;
  }
  append_moved(working, list.elements, copied, list.size());
  list.elements = std::move(working);
  return true;
}

}  // namespace sumlet

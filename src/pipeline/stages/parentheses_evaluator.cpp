// SPDX-License-Identifier: MIT
#include "pipeline/stages/parentheses_evaluator.h"

#include <algorithm>
#include <vector>

#include "matcher/matcher.h"
#include "pipeline/eval_limits.h"
#include "pipeline/failed_line.h"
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

// Appends a group's result, its parentheses folded into the first and last
// inner elements; an empty group is one element without a value. Kept out of
// evaluate(), which recurses once per nesting level: these temporaries would
// otherwise sit in every level's frame.
[[gnu::noinline]] void append_group(ElementList& working, const Element& open, std::optional<ElementList> inside,
                                    const Element& close) {
  if (!inside || inside->empty()) {
    working.elements.push_back(joined(Value(), open.attr_text, close.attr_text));
    return;
  }
  std::vector<Element>& inner = inside->elements;
  Element& last = inner.back();
  last = joined(std::move(last.value), last.attr_text, close.attr_text);
  Element& first = inner.front();
  first = joined(std::move(first.value), open.attr_text, first.attr_text);
  working.elements.insert(working.elements.end(), std::make_move_iterator(inner.begin()),
                          std::make_move_iterator(inner.end()));
}

}  // namespace

std::optional<ElementList> ParenthesesEvaluator::evaluate(const ElementList& list, const EvalContext& context) const {
  std::optional<std::vector<ElementRun>> groups = top_level_groups(list);
  if (!groups) return failed_line(list);
  if (groups->empty()) return std::nullopt;
  // Built left to right in one pass; replacing group after group in place
  // would be quadratic on lines with many groups.
  ElementList working;
  std::size_t copied = 0;
  for (auto [open, end] : *groups) {
    working.elements.insert(working.elements.end(), list.elements.begin() + static_cast<std::ptrdiff_t>(copied),
                            list.elements.begin() + static_cast<std::ptrdiff_t>(open));
    std::size_t close = end - 1;
    std::optional<ElementList> inside;
    if (open + 1 < close) inside = context.evaluator.evaluate(list.element_list_in(open + 1, close), context);
    append_group(working, list.elements[open], std::move(inside), list.elements[close]);
    copied = end;
  }
  working.elements.insert(working.elements.end(), list.elements.begin() + static_cast<std::ptrdiff_t>(copied),
                          list.elements.end());
  return working;
}

}  // namespace sumlet

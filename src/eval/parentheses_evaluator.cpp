#include "eval/parentheses_evaluator.h"

#include <vector>

#include "eval/eval_limits.h"
#include "eval/failed_line.h"
#include "matcher/matcher.h"

namespace sumlet {

namespace {

bool is_op(const Element& element, std::string_view op) {
  const std::string* name = element.value.text(AttrKey::op);
  return name != nullptr && *name == op;
}

// Top-level groups, left to right: each "(" whose matching ")" exists and that
// lies in no earlier group. One pass with a stack, where scanning from every
// "(" would be quadratic on lines full of unclosed ones. Empty when nesting
// exceeds the evaluation limit.
std::optional<std::vector<ElementRun>> top_level_groups(const ElementList& list) {
  std::vector<std::size_t> partner(list.size(), 0);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (is_op(list.elements[i], "(")) {
      open.push_back(i);
      if (static_cast<std::int64_t>(open.size()) > kMaxEvalLevel) return std::nullopt;
    } else if (is_op(list.elements[i], ")") && !open.empty()) {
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

Element emptied(const Element& element) { return Element{Value(), element.attr_text}; }

// Appends a group's result, its parentheses folded into the first and last
// inner elements. Kept out of evaluate(), which recurses once per nesting
// level: these temporaries would otherwise sit in every level's frame.
[[gnu::noinline]] void append_group(ElementList& working, const Element& open, std::optional<ElementList> inside,
                                    const Element& close) {
  ElementList small{{emptied(open)}};
  if (inside) {
    small.elements.insert(small.elements.end(), std::make_move_iterator(inside->elements.begin()),
                          std::make_move_iterator(inside->elements.end()));
  }
  small.elements.push_back(emptied(close));
  std::size_t n = small.size();
  small.replace_elements_with_value(n - 2, n, small.elements[n - 2].value);
  if (small.size() > 1) small.replace_elements_with_value(0, 2, small.elements[1].value);
  working.elements.insert(working.elements.end(), std::make_move_iterator(small.elements.begin()),
                          std::make_move_iterator(small.elements.end()));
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

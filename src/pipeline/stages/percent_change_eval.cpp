// SPDX-License-Identifier: MIT
#include "pipeline/stages/percent_change_eval.h"

#include "pipeline/failed_line.h"
#include "registries/op_keys.h"

namespace sumlet {

namespace {

bool is_op(const Element& element, std::string_view key) {
  const std::string* op = element.value.text(AttrKey::op);
  return op != nullptr && *op == key;
}

// "%", "percent" or "percentage" standing alone.
bool is_percent_sign(const Element& element) {
  // A unit of percent but no number: "5 %" carries a number and so is a value, not the question's
  // sign.
  const std::string* unit = element.value.text(AttrKey::unit);
  return unit != nullptr && *unit == op_key::kPercentUnit && !element.value.number();
}

// The value of elements [start, end) evaluated on their own; empty when they hold no number.
std::optional<Value> side_value(const ElementList& list, std::size_t start, std::size_t end,
                                const EvalContext& context) {
  // An empty side, as in "% change from to 50", has no number and is not evaluated.
  if (start >= end) return std::nullopt;
  ElementList side = list.element_list_in(start, end);
  context.evaluator.evaluate(side, context);
  // The side must reduce to exactly one numbered element; "40 50" stays two elements and leaves
  // the line to other stages.
  if (side.size() != 1 || !side.elements.front().value.number()) return std::nullopt;
  return side.elements.front().value;
}

// The first "to" outside parentheses in [start, end).
std::optional<std::size_t> find_to(const ElementList& list, std::size_t start, std::size_t end) {
  // A "to" inside parentheses belongs to its group, so the values are split only at depth zero.
  std::size_t depth = 0;
  for (std::size_t i = start; i < end; ++i) {
    if (is_op(list.elements[i], op_key::kOpenGroup)) ++depth;
    if (is_op(list.elements[i], op_key::kCloseGroup) && depth > 0) --depth;
    if (depth == 0 && is_op(list.elements[i], op_key::kConvert)) return i;
  }
  return std::nullopt;
}

}  // namespace

bool PercentChangeEval::evaluate(ElementList& list, const EvalContext& context) const {
  const std::size_t n = list.size();
  // Two values, a "to" and the question's words take four elements at least: "40 to 50 is what %".
  if (n < 4) return false;
  // The question asked before the values, or after them.
  std::size_t start = 0, end = n;
  bool decrease = false;
  if (is_percent_sign(list.elements.front()) &&
      (is_op(list.elements[1], op_key::kPercentChangeFrom) || is_op(list.elements[1], op_key::kPercentDecreaseFrom))) {
    // The decrease phrase measures the same change and negates it at the end.
    decrease = is_op(list.elements[1], op_key::kPercentDecreaseFrom);
    start = 2;
  } else if (is_op(list.elements.back(), op_key::kIsWhatPercentChange)) {
    end = n - 1;
    // The leading element of that phrase is skipped so that it does not join the first value.
    if (is_op(list.elements.front(), op_key::kPercentOf)) start = 1;  // "from 40 to 50 is what %"
  } else {
    return false;
  }
  std::optional<std::size_t> to = find_to(list, start, end);
  if (!to) return false;
  std::optional<Value> from = side_value(list, start, *to, context);
  // The second value is evaluated only when the first one has a number.
  std::optional<Value> reached = from ? side_value(list, *to + 1, end, context) : std::nullopt;
  if (!reached) return false;
  if (from->has_error() || reached->has_error()) return fail_line(list);
  // The reached value goes first and the starting one second, so 40 to 50 gives 25 %.
  std::optional<Value> change = op_->evaluate_op(op_key::kAsPercentOn, *reached, *from, context);
  if (!change || change->has_error()) return fail_line(list);
  // "% decrease from 50 to 40": the change comes out negative and its negation shows 20 %.
  if (decrease) change->set(AttrKey::number, -*change->number());
  // The question's words go too: the whole line becomes the one value.
  list.replace_elements_with_value(0, n, std::move(*change));
  return true;
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "pipeline/stages/is_eval.h"

#include "pipeline/failed_line.h"
#include "registries/op_keys.h"

namespace sumlet {

namespace {

bool is_op(const Element& element, std::string_view key) {
  const std::string* op = element.value.text(AttrKey::op);
  return op != nullptr && *op == key;
}

// The value of elements [start, end) evaluated on their own; empty when they hold no number.
std::optional<Value> side_value(const ElementList& list, std::size_t start, std::size_t end,
                                const EvalContext& context) {
  // A copy: the line stays as it is when either side has no number.
  ElementList side = list.element_list_in(start, end);
  context.evaluator.evaluate(side, context);
  if (side.empty() || !side.elements.front().value.number()) return std::nullopt;
  return side.elements.front().value;
}

// "X is P of what" and its kin: the question's last words, and the phrase that answers it.
constexpr std::pair<std::string_view, std::string_view> kWholeQuestions[] = {
    {op_key::kOfWhat, op_key::kPercentOfWhatIs},
    {op_key::kOffWhat, op_key::kPercentOffWhatIs},
    {op_key::kOnWhat, op_key::kPercentOnWhatIs},
};

// The phrase answering the question the list ends with; empty when it ends with none.
std::string_view whole_question(const ElementList& list) {
  for (const auto& [question, answer] : kWholeQuestions) {
    if (is_op(list.elements.back(), question)) return answer;
  }
  return {};
}

}  // namespace

bool IsEval::evaluate(ElementList& list, const EvalContext& context) const {
  const std::size_t n = list.size();
  if (n < 3) return false;
  std::size_t is = 0;
  while (is < n && !is_op(list.elements[is], op_key::kIs)) ++is;
  if (is == n) return false;

  // "what % of Y is X": X as a percentage of Y. "X is P of what": the whole P
  // of which is X ("off what", "on what": the whole P off or on which is X).
  std::string_view op;
  std::size_t first_start = 0, first_end = 0, second_start = 0, second_end = 0;
  if (is_op(list.elements.front(), op_key::kWhatPercentOf) && is > 1 && is + 1 < n) {
    op = op_key::kAsPercentOf;
    first_start = is + 1, first_end = n, second_start = 1, second_end = is;
  } else if (std::string_view answer = whole_question(list); !answer.empty() && is > 0 && is + 2 < n) {
    op = answer;
    first_start = is + 1, first_end = n - 1, second_start = 0, second_end = is;
  } else {
    std::optional<Value> named = is > 0 && is + 1 < n ? side_value(list, is + 1, n, context) : std::nullopt;
    if (!named) return false;
    if (named->has_error()) return fail_line(list);
    list.replace_elements_with_value(0, n, std::move(*named));
    return true;
  }
  std::optional<Value> left = side_value(list, first_start, first_end, context);
  std::optional<Value> right = left ? side_value(list, second_start, second_end, context) : std::nullopt;
  if (!right) return false;
  if (left->has_error() || right->has_error()) return fail_line(list);
  std::optional<Value> result = op_->evaluate_op(op, *left, *right, context);
  if (!result) return false;
  if (result->has_error()) return fail_line(list);
  list.replace_elements_with_value(0, n, std::move(*result));
  return true;
}

}  // namespace sumlet

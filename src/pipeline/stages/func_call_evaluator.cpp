// SPDX-License-Identifier: MIT
#include "pipeline/stages/func_call_evaluator.h"

#include <vector>

#include "pipeline/failed_line.h"
#include "registries/op_keys.h"

namespace sumlet {

namespace {

bool is_op(const Element& element, std::string_view key) {
  const std::string* op = element.value.text(AttrKey::op);
  return op != nullptr && *op == key;
}

// Whether the element's text opens with an argument separator: the text
// between two tokens joins the token after it.
bool opens_with_separator(const Element& element) {
  std::string_view text = element.attr_text.substr.str();
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  if (text[first] == ';') return true;
  return text[first] == ',' && first + 1 < text.size() && (text[first + 1] == ' ' || text[first + 1] == '\t');
}

// The index of the ")" closing the "(" at open; absent when it is never closed.
std::optional<std::size_t> closing_of(const ElementList& list, std::size_t open) {
  std::size_t depth = 0;
  for (std::size_t i = open; i < list.size(); ++i) {
    if (is_op(list.elements[i], op_key::kOpenGroup)) ++depth;
    if (is_op(list.elements[i], op_key::kCloseGroup) && --depth == 0) return i;
  }
  return std::nullopt;
}

// Where the arguments of the group (open, close) begin, at its own depth;
// one start only when it holds a single argument. Words without a value join
// the token after them, so a last argument of words ("max(3, apples)") shows
// as a separator before the ")": an empty argument.
std::vector<std::size_t> argument_starts(const ElementList& list, std::size_t open, std::size_t close) {
  std::vector<std::size_t> starts{open + 1};
  std::size_t depth = 0;
  for (std::size_t i = open + 1; i <= close; ++i) {
    const Element& element = list.elements[i];
    if (depth == 0 && i > open + 1 && opens_with_separator(element)) starts.push_back(i);
    if (is_op(element, op_key::kOpenGroup)) ++depth;
    if (is_op(element, op_key::kCloseGroup) && depth > 0) --depth;
  }
  return starts;
}

}  // namespace

bool FuncCallEvaluator::evaluate(ElementList& list, const EvalContext& context) const {
  // Most lines hold no parenthesis or no separator, and so no call of several arguments.
  if (list.empty()) return false;
  const std::string_view line = list.elements.front().attr_text.substr.text;
  // Each sign looked for alone: a search for either of two walks the line a byte at a time.
  const bool separated = line.find(',') != std::string_view::npos || line.find(';') != std::string_view::npos;
  if (!separated || line.find('(') == std::string_view::npos) return false;
  bool changed = false;
  for (std::size_t at = 0; at + 1 < list.size(); ++at) {
    const std::string* name = list.elements[at].value.text(AttrKey::func);
    if (name == nullptr || !is_op(list.elements[at + 1], op_key::kOpenGroup)) continue;
    std::optional<std::size_t> close = closing_of(list, at + 1);
    if (!close) return changed;
    std::vector<std::size_t> starts = argument_starts(list, at + 1, *close);
    if (starts.size() < 2) {
      at = *close;
      continue;
    }
    const Func* func = functions_->find(*name);
    if (func == nullptr) return fail_line(list);
    std::vector<Value> args;
    args.reserve(starts.size());
    for (std::size_t k = 0; k < starts.size(); ++k) {
      ElementList argument = list.element_list_in(starts[k], k + 1 < starts.size() ? starts[k + 1] : *close);
      context.evaluator.evaluate(argument, context);
      if (argument.size() != 1 || !argument.elements.front().value.number()) return fail_line(list);
      Value& value = argument.elements.front().value;
      const InternedText* unit = value.name(AttrKey::unit);
      const InternedText* first_unit = args.empty() ? nullptr : args.front().name(AttrKey::unit);
      if (unit != nullptr && first_unit != nullptr && *unit != *first_unit) {
        // Quantities of different kinds stay apart: the function does not apply to them.
        std::optional<Value> converted = converter_->convert(value, *first_unit, context.data.rates());
        if (!converted || converted->has_error()) return fail_line(list);
        value = std::move(*converted);
      }
      args.push_back(std::move(value));
    }
    // A call that does not apply to its arguments has no value to show.
    std::optional<Value> result = func->evaluate(*name, args, context.data);
    if (!result || result->has_error()) return fail_line(list);
    list.replace_elements_with_value(at, *close + 1, std::move(*result));
    changed = true;
  }
  return changed;
}

}  // namespace sumlet

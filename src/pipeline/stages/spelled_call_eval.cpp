// SPDX-License-Identifier: MIT
#include "pipeline/stages/spelled_call_eval.h"

#include "pipeline/failed_line.h"
#include "registries/op_keys.h"

namespace sumlet {

namespace {

// The functions the words call, by their registered names.
constexpr std::string_view kRoot = "root";
constexpr std::string_view kLog = "log";

bool is_op(const Element& element, std::string_view key) {
  const std::string* op = element.value.text(AttrKey::op);
  return op != nullptr && *op == key;
}

bool is_func(const Element& element, std::string_view name) {
  const std::string* func = element.value.text(AttrKey::func);
  return func != nullptr && *func == name;
}

// A single value beside the words: a number, with its unit if any, not an operator or a function.
bool is_operand(const Element& element) {
  return element.value.number() && element.value.text(AttrKey::op) == nullptr &&
         element.value.text(AttrKey::func) == nullptr;
}

// A call found in the list: the run [start, end) it replaces, the function (or the operator) and its two arguments.
struct SpelledCall {
  std::size_t start = 0, end = 0;
  std::string_view function;
  std::size_t argument = 0, second = 0;
  std::string_view op = {};
};

// The first call spelled in words among the elements, with single values beside its words.
std::optional<SpelledCall> find_call(const ElementList& list) {
  const std::size_t n = list.size();
  auto operand = [&](std::size_t i) { return i < n && is_operand(list.elements[i]); };
  for (std::size_t i = 0; i < n; ++i) {
    // Most elements are no operator: one look at each.
    const std::string* op = list.elements[i].value.text(AttrKey::op);
    if (op == nullptr) continue;
    // "4th root of 81": the degree, the words, the number.
    if (*op == op_key::kRootOf && i > 0 && operand(i - 1) && operand(i + 1)) {
      return SpelledCall{i - 1, i + 2, kRoot, i + 1, i - 1};
    }
    // "log 64 base 2".
    if (*op == op_key::kLogBase && i > 1 && is_func(list.elements[i - 2], kLog) && operand(i - 1) && operand(i + 1)) {
      return SpelledCall{i - 2, i + 2, kLog, i - 1, i + 1};
    }
    // "log base 2 of 64".
    if (*op == op_key::kLogBaseOf && operand(i + 1) && i + 2 < n && is_op(list.elements[i + 2], op_key::kPercentOf) &&
        operand(i + 3)) {
      return SpelledCall{i, i + 4, kLog, i + 3, i + 1};
    }
    // "remainder of 22 divided by 6".
    if (*op == op_key::kRemainderOf && operand(i + 1) && i + 2 < n && is_op(list.elements[i + 2], op_key::kDivide) &&
        operand(i + 3)) {
      return SpelledCall{i, i + 4, {}, i + 1, i + 3, op_key::kModulo};
    }
    // "27 is 3 to what power", "3 to what power is 27": the whole line.
    if (*op == op_key::kToWhatPower && n == 4) {
      if (i == 3 && is_op(list.elements[1], op_key::kIs) && operand(0) && operand(2)) {
        return SpelledCall{0, 4, kLog, 0, 2};
      }
      if (i == 1 && is_op(list.elements[2], op_key::kIs) && operand(0) && operand(3)) {
        return SpelledCall{0, 4, kLog, 3, 0};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

bool SpelledCallEval::evaluate(ElementList& list, const EvalContext& context) const {
  // Every call in words is the words and a number on each side at least.
  if (list.size() < 3) return false;
  bool changed = false;
  while (std::optional<SpelledCall> call = find_call(list)) {
    const Value& argument = list.elements[call->argument].value;
    const Value& second = list.elements[call->second].value;
    std::optional<Value> result;
    if (!call->op.empty()) {
      result = op_->evaluate_op(call->op, argument, second, context);
    } else if (const Func* func = functions_->find(call->function)) {
      result = func->evaluate(call->function, {argument, second}, context.data);
    }
    // The words applied and the call failed ("log base 1 of 5"): no number to show.
    if (!result || result->has_error()) return fail_line(list);
    list.replace_elements_with_value(call->start, call->end, std::move(*result));
    changed = true;
  }
  return changed;
}

}  // namespace sumlet

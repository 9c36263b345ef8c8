// SPDX-License-Identifier: MIT
#include "pipeline/stages/factorial_evaluator.h"

#include "pipeline/failed_line.h"
#include "registries/op_keys.h"

namespace sumlet {

namespace {

bool is_factorial(const Value& value) {
  static const InternedText kFactorial(op_key::kFactorial);
  const InternedText* op = value.name(AttrKey::op);
  return op != nullptr && *op == kFactorial;
}

// n! for a whole n from 0; empty beyond the decimal's range (27! is the last that fits).
std::optional<Decimal> factorial(const Decimal& n) {
  if (n.is_negative() || !n.is_integer()) return std::nullopt;
  std::optional<std::int64_t> count = n.to_i64();
  // Capping the count at 27 keeps every product in the loop within range, which is why the loop
  // can dereference checked_mul directly. For 5 the loop gives 2*3*4*5 = 120.
  if (!count || *count > 27) return std::nullopt;
  Decimal product = Decimal::from_i64(1);
  for (std::int64_t i = 2; i <= *count; ++i) product = *product.checked_mul(Decimal::from_i64(i));
  return product;
}

}  // namespace

bool FactorialEvaluator::evaluate(ElementList& list, const EvalContext& context) const {
  std::vector<ElementList::RunValue> runs;
  // Scanning starts at 1 because a "!" needs an element before it. One that follows a non-number
  // is skipped.
  for (std::size_t at = 1; at < list.size(); ++at) {
    if (!is_factorial(list.elements[at].value)) continue;
    std::size_t start = at - 1;
    Value operand = list.elements[start].value;
    if (!operand.number()) continue;
    // A call's group comes first: in "sqrt(9)!" the "!" follows its closing parenthesis; "sqrt 9!" is sqrt(9!).
    const bool group = list.elements[start].attr_text.substr.str().ends_with(')');
    // When the operand's text ends with ")" and the element before it names a function, the call
    // is made on the operand alone. The run then widens left to take in the function name too.
    if (const std::string* name = group && start > 0 ? list.elements[start - 1].value.text(AttrKey::func) : nullptr) {
      const Func* func = functions_->find(*name);
      std::optional<Value> called = func ? func->evaluate(*name, {operand}, context.data) : std::nullopt;
      if (!called || called->has_error()) return fail_line(list);
      operand = std::move(*called);
      --start;
    }
    std::optional<Decimal> n = operand.number();
    std::optional<Decimal> result = n ? factorial(*n) : std::nullopt;
    // A negative, fractional or too large operand fails the whole line rather than leaving the "!"
    // in place.
    if (!result) return fail_line(list);
    operand.set(AttrKey::number, *result);
    runs.push_back({start, at + 1, std::move(operand)});
  }
  if (runs.empty()) return false;
  list.replace_runs_with_values(std::move(runs));
  return true;
}

}  // namespace sumlet

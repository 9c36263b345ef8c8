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
  if (!count || *count > 27) return std::nullopt;
  Decimal product = Decimal::from_i64(1);
  for (std::int64_t i = 2; i <= *count; ++i) product = *product.checked_mul(Decimal::from_i64(i));
  return product;
}

}  // namespace

bool FactorialEvaluator::evaluate(ElementList& list, const EvalContext&) const {
  std::vector<ElementList::RunValue> runs;
  for (std::size_t at = 1; at < list.size(); ++at) {
    if (!is_factorial(list.elements[at].value)) continue;
    const Value& operand = list.elements[at - 1].value;
    std::optional<Decimal> n = operand.number();
    if (!n) continue;
    std::optional<Decimal> result = factorial(*n);
    if (!result) return fail_line(list);
    Value value = operand;
    value.set(AttrKey::number, *result);
    runs.push_back({at - 1, at + 1, std::move(value)});
  }
  if (runs.empty()) return false;
  list.replace_runs_with_values(std::move(runs));
  return true;
}

}  // namespace sumlet

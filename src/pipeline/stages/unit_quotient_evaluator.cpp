// SPDX-License-Identifier: MIT
#include "pipeline/stages/unit_quotient_evaluator.h"

#include "registries/op_keys.h"
#include "units/compound_units.h"

namespace sumlet {

namespace {

bool is_quotient_op(const Value& value) {
  static const InternedText kDivide(op_key::kDivide);
  static const InternedText kPer(op_key::kPer);
  const InternedText* op = value.name(AttrKey::op);
  return op != nullptr && (*op == kDivide || *op == kPer);
}

// A unit that can stand in a compound: any but the percentage.
const std::string* compound_unit(const Value& value) {
  const std::string* unit = value.text(AttrKey::unit);
  return unit != nullptr && *unit != op_key::kPercentUnit ? unit : nullptr;
}

}  // namespace

bool UnitQuotientEvaluator::evaluate(ElementList& list, const EvalContext&) const {
  bool joined = false;
  for (std::size_t at = 1; at + 1 < list.size(); ++at) {
    if (!is_quotient_op(list.elements[at].value)) continue;
    const Value& right = list.elements[at + 1].value;
    const std::string* numerator = compound_unit(list.elements[at - 1].value);
    const std::string* denominator = compound_unit(right);
    if (numerator == nullptr || denominator == nullptr) continue;
    if (right.number()) {
      // "$3 per 100 g" divides like "/": a price of 3 cents a gram.
      static const InternedText kPer(op_key::kPer);
      if (*list.elements[at].value.name(AttrKey::op) != kPer) continue;
      list.elements[at].value.set(AttrKey::op, InternedText(op_key::kDivide));
      joined = true;
      continue;
    }
    std::vector<UnitFactor> factors = unit_factors(*numerator);
    for (UnitFactor& factor : unit_factors(*denominator)) factors.push_back({std::move(factor.unit), -factor.power});
    std::optional<std::vector<UnitFactor>> merged = merged_factors(factors);
    if (!merged || merged->empty()) continue;
    Value value = list.elements[at - 1].value;
    value.add_unit(std::string_view(compound_name(*merged)));
    list.replace_elements_with_value(at - 1, at + 2, std::move(value));
    joined = true;
    --at;  // the compound may be divided again: kg/m/s
  }
  return joined;
}

}  // namespace sumlet

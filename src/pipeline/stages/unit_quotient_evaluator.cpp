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
  // Joined in one pass and replaced at once: a line of a thousand rates costs no shift of the list per rate.
  std::vector<ElementList::RunValue> runs;
  for (std::size_t at = 1; at + 1 < list.size(); ++at) {
    if (!is_quotient_op(list.elements[at].value)) continue;
    // A compound joined just before may be divided again: kg/m/s.
    const bool extends = !runs.empty() && runs.back().end == at;
    const Value& left = extends ? runs.back().value : list.elements[at - 1].value;
    const Value& right = list.elements[at + 1].value;
    const std::string* numerator = compound_unit(left);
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
    Value value = left;
    value.add_unit(std::string_view(compound_name(*merged)));
    if (extends) {
      runs.back().value = std::move(value);
      runs.back().end = at + 2;
    } else {
      runs.push_back({at - 1, at + 2, std::move(value)});
    }
    ++at;  // the denominator is taken
  }
  if (runs.empty()) return joined;
  list.replace_runs_with_values(std::move(runs));
  return true;
}

}  // namespace sumlet

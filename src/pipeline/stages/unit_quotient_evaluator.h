// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/evaluator.h"

namespace sumlet {

// Joins a unit, "/" or "per", and a unit without a number into one compound
// unit before any operator splits the line: "60 km/h" is 60 of km/hr, "in
// m/s" converts into m/sec, "$3 per kg" is 3 of USD/kg. A unit after "/" that
// has a number of its own is a quantity, and the quotient is arithmetic.
class UnitQuotientEvaluator final : public Evaluator {
 public:
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "UnitQuotientEvaluator"; }
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/evaluator.h"

namespace sumlet {

// Joins a number and a unit written next to each other ("5 m", "m 5") into
// one value carrying both, pair after pair from the left.
class DecimalUnitEvaluator final : public Evaluator {
 public:
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "DecimalUnitEvaluator"; }
};

}  // namespace sumlet

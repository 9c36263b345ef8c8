// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/evaluator.h"

namespace sumlet {

// The factorial of a number followed by "!" (5! is 120), before any operator
// splits the line: it binds tighter than all of them, so 2^3! is 2^6 and -3!
// is -6. Beyond the decimal's range, and for fractions and negatives, the
// line has no value.
class FactorialEvaluator final : public Evaluator {
 public:
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "FactorialEvaluator"; }
};

}  // namespace sumlet

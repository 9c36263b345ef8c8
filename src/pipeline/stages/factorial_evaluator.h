// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/evaluator.h"
#include "registries/func_manager.h"

namespace sumlet {

// The factorial of a number followed by "!" (5! is 120), before any operator
// splits the line: it binds tighter than all of them, so 2^3! is 2^6 and -3!
// is -6. Beyond the decimal's range, and for fractions and negatives, the
// line has no value. After a call the factorial is the call's: sqrt(9)! is 3!.
class FactorialEvaluator final : public Evaluator {
 public:
  explicit FactorialEvaluator(std::shared_ptr<const FuncManager> functions) : functions_(std::move(functions)) {}

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "FactorialEvaluator"; }

 private:
  std::shared_ptr<const FuncManager> functions_;
};

}  // namespace sumlet

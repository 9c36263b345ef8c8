// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/evaluator.h"

namespace sumlet {

// Evaluates each top-level parenthesised group through the whole pipeline and
// puts its result in place of the group, parentheses included. Unbalanced
// parentheses stay in the list as plain operators.
class ParenthesesEvaluator final : public Evaluator {
 public:
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "ParenthesesEvaluator"; }
};

}  // namespace sumlet

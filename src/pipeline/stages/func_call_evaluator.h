// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/evaluator.h"
#include "registries/func_manager.h"

namespace sumlet {

// Calls a function on several arguments: "gcd(84, 36)", "log(8; 2)". Inside
// a function's parentheses a comma followed by a space, or a semicolon,
// separates arguments (a comma between digits stays digit grouping); each
// argument is evaluated as a line of its own. Parentheses holding one
// argument are left to the parentheses and function stages.
class FuncCallEvaluator final : public Evaluator {
 public:
  explicit FuncCallEvaluator(std::shared_ptr<const FuncManager> functions) : functions_(std::move(functions)) {}

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "FuncCallEvaluator"; }

 private:
  std::shared_ptr<const FuncManager> functions_;
};

}  // namespace sumlet

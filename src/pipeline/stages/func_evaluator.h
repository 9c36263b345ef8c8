// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/stages/reducing_evaluator.h"
#include "registries/func_manager.h"

namespace sumlet {

// Applies each function to the number right after its name: "sqrt 16" is 4.
class FuncEvaluator final : public ReducingEvaluator {
 public:
  explicit FuncEvaluator(std::shared_ptr<const FuncManager> functions);

  std::string_view type_name() const override { return "FuncEvaluator"; }

 private:
  std::optional<Value> reduce(const ElementList& list, const Match& match, const EvalContext& context) const override;

  std::shared_ptr<const FuncManager> functions_;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/evaluator.h"
#include "pipeline/stages/split_evaluator.h"
#include "registries/op_manager.h"

namespace sumlet {

// Operator precedence: splits at operators that have a priority in the
// registry. The split points look the registry's table up on every call, so
// later registrations count.
class SplitOpEvaluator final : public Evaluator {
 public:
  explicit SplitOpEvaluator(std::shared_ptr<const OpManager> ops);

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "SplitOpEvaluator"; }

 private:
  std::shared_ptr<const OpManager> ops_;
  SplitEvaluator split_;
};

}  // namespace sumlet

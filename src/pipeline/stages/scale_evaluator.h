// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/stages/reducing_evaluator.h"
#include "registries/scale_manager.h"

namespace sumlet {

// Multiplies each number by the scale word right after it: "5k" is 5000.
class ScaleEvaluator final : public ReducingEvaluator {
 public:
  explicit ScaleEvaluator(std::shared_ptr<const ScaleManager> scales);

  std::string_view type_name() const override { return "ScaleEvaluator"; }

 private:
  std::optional<Value> reduce(const ElementList& list, const Match& match, const EvalContext& context) const override;

  std::shared_ptr<const ScaleManager> scales_;
};

}  // namespace sumlet

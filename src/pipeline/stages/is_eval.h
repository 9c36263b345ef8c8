// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/binary_ops/percent_binary_op.h"
#include "pipeline/evaluator.h"

namespace sumlet {

// Lines whose halves "is" joins. Percentages asked as a question: "what % of
// 20 is 5" is 5 as a percentage of 20 (25%), "25 is 10% of what" the whole
// that 10% of is 25 (250); each half goes through the whole evaluation, then
// the percentage operation joins them. Otherwise the left half names the
// right one: "iPhone 15 is 999" is 999.
class IsEval final : public Evaluator {
 public:
  explicit IsEval(std::shared_ptr<const PercentBinaryOp> op) : op_(std::move(op)) {}

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "IsEval"; }

 private:
  std::shared_ptr<const PercentBinaryOp> op_;
};

}  // namespace sumlet

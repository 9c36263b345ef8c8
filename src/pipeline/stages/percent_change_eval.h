// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/binary_ops/percent_binary_op.h"
#include "pipeline/evaluator.h"

namespace sumlet {

// The percentage a value changes by, from one value to another: "40 to 50 is
// what %", "from 40 to 50 is what percent", "% change from 40 to 50" (25 %),
// "% decrease from 50 to 40" (20 %), "percent change 40 to 50". Each value goes through the whole
// evaluation, then the change is measured against the first.
class PercentChangeEval final : public Evaluator {
 public:
  explicit PercentChangeEval(std::shared_ptr<const PercentBinaryOp> op) : op_(std::move(op)) {}

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "PercentChangeEval"; }

 private:
  std::shared_ptr<const PercentBinaryOp> op_;
};

}  // namespace sumlet

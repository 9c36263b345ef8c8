// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "matcher/matcher.h"
#include "pipeline/binary_ops/binary_op.h"
#include "pipeline/evaluator.h"

namespace sumlet {

// Reduces the leftmost operand-operator-operand triple its matcher finds. The
// splitting stage has already cut lines so that each piece holds one operation.
class BinaryOpEvaluator : public Evaluator {
 public:
  BinaryOpEvaluator(std::unique_ptr<Matcher> matcher, std::shared_ptr<const BinaryOp> op, std::string type_name);

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return type_name_; }

 private:
  std::unique_ptr<Matcher> matcher_;
  std::shared_ptr<const BinaryOp> op_;
  std::string type_name_;
};

}  // namespace sumlet

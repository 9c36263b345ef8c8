// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "matcher/decimal_unit_sequence_matcher.h"
#include "pipeline/binary_ops/decimal_binary_op.h"
#include "pipeline/evaluator.h"

namespace sumlet {

// Adds up quantities written one after the other ("5 ft 3 inch" is 63 inches):
// each sum converts into the unit of the quantity that follows.
class DecUnitSequenceEval final : public Evaluator {
 public:
  explicit DecUnitSequenceEval(std::shared_ptr<const DecimalBinaryOp> add) : add_(std::move(add)) {}

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "DecUnitSequenceEval"; }

 private:
  DecimalUnitSequenceMatcher matcher_;
  std::shared_ptr<const DecimalBinaryOp> add_;
};

}  // namespace sumlet

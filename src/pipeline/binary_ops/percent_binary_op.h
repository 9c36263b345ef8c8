// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/binary_ops/binary_op.h"
#include "units/unit_converter.h"

namespace sumlet {

// The percentage phrases. "of", "on", "off" and the three "what is" phrases
// need a percentage on the left and keep the right operand's unit; the three
// "as a percent" phrases measure the left operand against the right one,
// brought into the left operand's unit, and answer in "%".
class PercentBinaryOp final : public BinaryOp {
 public:
  explicit PercentBinaryOp(std::shared_ptr<const UnitConverter> converter);

  std::optional<Value> evaluate_op(std::string_view op, const Value& left, const Value& right,
                                   const EvalContext& context) const override;

 private:
  std::shared_ptr<const UnitConverter> converter_;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/binary_ops/binary_op.h"
#include "units/unit_converter.h"

namespace sumlet {

// The arithmetic, bitwise and shift operators. The result takes the right
// operand's unit, converting the left operand into it where possible; a
// percentage on the right scales by the left operand.
class DecimalBinaryOp final : public BinaryOp {
 public:
  explicit DecimalBinaryOp(std::shared_ptr<const UnitConverter> converter);

  std::optional<Value> evaluate_op(std::string_view op, const Value& left, const Value& right,
                                   const EvalContext& context) const override;

 private:
  std::shared_ptr<const UnitConverter> converter_;
};

}  // namespace sumlet

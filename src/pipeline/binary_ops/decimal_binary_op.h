// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/binary_ops/binary_op.h"
#include "units/compound_units.h"
#include "units/unit_converter.h"

namespace sumlet {

// The arithmetic, bitwise and shift operators. The result takes the right
// operand's unit, converting the left operand into it where possible; a
// percentage on the right scales by the left operand. With compounds, a
// product or quotient of two quantities takes the product or quotient of
// their units (120 km / 1.5 h is 80 km/h).
class DecimalBinaryOp final : public BinaryOp {
 public:
  explicit DecimalBinaryOp(std::shared_ptr<const UnitConverter> converter,
                           std::shared_ptr<const CompoundConverter> compounds = nullptr);

  std::optional<Value> evaluate_op(std::string_view op, const Value& left, const Value& right,
                                   const EvalContext& context) const override;

  // Two quantities of kinds that do not convert into each other ("1 kg", "1 m"): they never add, subtract or
  // compare, where a plain number still joins a quantity ("5 + $3").
  bool different_kinds(const Value& left, const Value& right, const EvalContext& context) const;

 private:
  // Both operands carry units: the compound of them, or none where a unit has
  // no dimensions (a temperature) and the operation goes on as for any unit.
  std::optional<Value> product_of_units(bool divide, const Value& left, const Value& right,
                                        const EvalContext& context) const;

  // A quantity or percentage to a whole power, by the algebra of units
  // (2 m ^ 2 is 4 m2); the error mark where the power has no unit to show.
  std::optional<Value> power_of_unit(const Value& left, const Value& right, const EvalContext& context) const;

  std::shared_ptr<const UnitConverter> converter_;
  std::shared_ptr<const CompoundConverter> compounds_;
};

}  // namespace sumlet

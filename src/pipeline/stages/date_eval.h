// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "dates/clock.h"
#include "pipeline/binary_ops/date_binary_op.h"
#include "pipeline/evaluator.h"

namespace sumlet {

// Reduces what dates and times take part in: the phrases ("days until X",
// "days between X and Y", "weekday of X", "X weekday"), a conversion into a
// zone ("3pm London in Tokyo"), and arithmetic with a date or time on either
// side through the date operation. A duration shown in mixed units that is
// converted ("in hours") loses that form here, before the conversion stage.
class DateEval final : public Evaluator {
 public:
  DateEval(std::shared_ptr<const DateBinaryOp> op, std::shared_ptr<const Clock> clock)
      : op_(std::move(op)), clock_(std::move(clock)) {}

  std::optional<ElementList> evaluate(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "DateEval"; }

 private:
  // The list after the leftmost reduction, or nothing when none applies.
  std::optional<ElementList> reduce_once(const ElementList& list, const EvalContext& context) const;

  std::shared_ptr<const DateBinaryOp> op_;
  std::shared_ptr<const Clock> clock_;
};

}  // namespace sumlet

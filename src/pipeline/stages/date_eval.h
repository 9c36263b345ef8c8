// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "dates/clock.h"
#include "pipeline/binary_ops/date_binary_op.h"
#include "pipeline/evaluator.h"

namespace sumlet {

// Reduces what dates and times take part in: the phrases ("days until X",
// "days between X and Y", "weekday of X", "X weekday", "3 days ago", "2 weeks
// after X"), a conversion into a zone ("3pm London in Tokyo"), the span from
// one moment to another ("9am to 5pm"), and arithmetic with a date or time on
// either side through the date operation. A duration shown in mixed units that is
// converted ("in hours") loses that form here, before the conversion stage.
class DateEval final : public Evaluator {
 public:
  DateEval(std::shared_ptr<const DateBinaryOp> op, std::shared_ptr<const Clock> clock)
      : op_(std::move(op)), clock_(std::move(clock)) {}

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "DateEval"; }

 private:
  // Makes the leftmost reduction; false when none applies.
  bool reduce_once(ElementList& list, const EvalContext& context) const;
  // A phrase at i with the date or dates after it ("days until X").
  bool reduce_phrase(ElementList& list, std::size_t i, const std::string& word, const EvalContext& context) const;
  // Now moved by the duration ("3 days ago", "in 2 hours").
  Value from_now(const Value& duration, std::string_view op, const EvalContext& context) const;
  // The moment a timestamp stands for, in the local zone; the error mark for a
  // count that is not one.
  Value timestamp_moment(const Value& value) const;
  // The moment after "in", "to" or "as" and what follows it.
  Value converted(const Moment& moment, const Value& target) const;

  std::shared_ptr<const DateBinaryOp> op_;
  std::shared_ptr<const Clock> clock_;
};

}  // namespace sumlet

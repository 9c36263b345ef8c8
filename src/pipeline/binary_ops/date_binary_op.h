// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "dates/clock.h"
#include "pipeline/binary_ops/binary_op.h"
#include "units/unit_converter.h"

namespace sumlet {

// Arithmetic with dates and times. A date or time plus or minus a duration
// moves it: days and weeks by whole days, months and years by calendar months
// (a day past the new month's end becomes its last), hours, minutes and
// seconds by the clock; a bare number added to a date counts days. Date minus
// date is a number of days; any other difference of two moments is a duration
// in seconds shown in mixed units. Clock readings (times of day without a
// zone, and their sums) added together, or one taken from a sum, are a
// duration shown as a clock reads. Any other operation with a date or time
// fails. No result when neither operand is a date or time.
class DateBinaryOp final : public BinaryOp {
 public:
  DateBinaryOp(std::shared_ptr<const UnitConverter> converter, std::shared_ptr<const Clock> clock);

  std::optional<Value> evaluate_op(std::string_view op, const Value& left, const Value& right,
                                   const EvalContext& context) const override;

  // Whether the value is a date, a time or a weekday.
  static bool is_calendar_value(const Value& value);
  // Whether the value is a quantity of time that can move a date or time.
  bool is_duration(const Value& value, const EvalContext& context) const;

 private:
  struct Span;
  std::optional<Span> span_of(const Value& value, const EvalContext& context) const;
  std::optional<Value> moved(Moment moment, const Span& span, bool forward) const;
  Value difference(const Moment& left, const Moment& right) const;

  std::shared_ptr<const UnitConverter> converter_;
  std::shared_ptr<const Clock> clock_;
};

// A duration in seconds, shown in mixed units ("8 h 30 min") or as a clock reads ("17:15").
Value duration_value(std::int64_t seconds, DurationStyle style = DurationStyle::Mixed);
// A number of days, shown as days do.
Value days_value(std::int64_t days);

}  // namespace sumlet

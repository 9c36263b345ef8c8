// SPDX-License-Identifier: MIT
#include "pipeline/binary_ops/date_binary_op.h"

#include "registries/op_keys.h"
#include "units/unit_names.h"

namespace sumlet {

namespace {

// Beyond these a result leaves the years the engine shows anyway; the bounds
// keep the arithmetic far from overflowing.
constexpr std::int64_t kMostDays = 4'000'000;
constexpr std::int64_t kMostSeconds = kMostDays * kSecondsPerDay;

}  // namespace

struct DateBinaryOp::Span {
  enum class Kind { Seconds, Days, Months };
  Kind kind;
  std::int64_t amount;
};

DateBinaryOp::DateBinaryOp(std::shared_ptr<const UnitConverter> converter, std::shared_ptr<const Clock> clock)
    : converter_(std::move(converter)), clock_(std::move(clock)) {}

bool DateBinaryOp::is_calendar_value(const Value& value) {
  return value.integer(AttrKey::date).has_value() || value.integer(AttrKey::weekday).has_value();
}

bool DateBinaryOp::is_duration(const Value& value, const EvalContext& context) const {
  return value.text(AttrKey::unit) != nullptr && span_of(value, context).has_value();
}

Value duration_value(std::int64_t seconds, DurationStyle style) {
  Value value = Value().with_number(Decimal::from_i64(seconds)).with_unit(unit_name::kSecond);
  value.set(AttrKey::duration, static_cast<std::int64_t>(style));
  return value;
}

namespace {

// The hours, minutes and seconds a clock reading shows: a time of day written
// without a zone, or a duration shown as a clock reads.
std::optional<std::int64_t> clock_reading(const Value& value) {
  if (value.integer(AttrKey::duration) == static_cast<std::int64_t>(DurationStyle::Clock)) {
    std::optional<Decimal> seconds = value.number();
    return seconds ? seconds->to_i64() : std::nullopt;
  }
  std::optional<Moment> moment = Moment::of(value);
  if (!moment || moment->kind != Moment::Kind::Time || moment->zone || moment->shift != 0) return std::nullopt;
  return moment->second;
}

}  // namespace

Value days_value(std::int64_t days) { return Value().with_number(Decimal::from_i64(days)).with_unit(unit_name::kDay); }

std::optional<DateBinaryOp::Span> DateBinaryOp::span_of(const Value& value, const EvalContext& context) const {
  std::optional<Decimal> number = value.number();
  if (!number || is_calendar_value(value)) return std::nullopt;
  const std::string* unit = value.text(AttrKey::unit);
  // Whole amounts only; beyond the bounds they are refused below anyway.
  const std::optional<std::int64_t> integer = number->to_i64();
  const bool whole = number->is_integer() && integer && *integer <= kMostDays && *integer >= -kMostDays;
  const std::int64_t count = whole ? *integer : 0;
  auto bounded = [](std::int64_t amount, std::int64_t most, Span::Kind kind) -> std::optional<Span> {
    if (amount > most || amount < -most) return std::nullopt;
    return Span{kind, amount};
  };
  if (unit == nullptr) return whole ? bounded(count, kMostDays, Span::Kind::Days) : std::nullopt;
  if (*unit == unit_name::kMonth || *unit == unit_name::kYear) {
    if (!whole) return std::nullopt;  // a fraction of a calendar month has no length
    return bounded(*unit == unit_name::kYear ? count * 12 : count, kMostDays, Span::Kind::Months);
  }
  if (whole && (*unit == unit_name::kDay || *unit == unit_name::kWeek)) {
    return bounded(*unit == unit_name::kWeek ? count * 7 : count, kMostDays, Span::Kind::Days);
  }
  static const InternedText kSecond(unit_name::kSecond);
  std::optional<Value> seconds = converter_->convert(value, kSecond, context.data.rates());
  if (!seconds || seconds->has_error()) return std::nullopt;
  const std::string* reached = seconds->text(AttrKey::unit);
  std::optional<Decimal> total = seconds->number();
  if (reached == nullptr || *reached != unit_name::kSecond || !total) return std::nullopt;
  // Times are kept in whole seconds.
  std::optional<std::int64_t> rounded = total->round_dp(0, RoundingMode::HalfAwayFromZero).to_i64();
  return rounded ? bounded(*rounded, kMostSeconds, Span::Kind::Seconds) : std::nullopt;
}

std::optional<Value> DateBinaryOp::moved(Moment moment, const Span& span, bool forward) const {
  const std::int64_t amount = forward ? span.amount : -span.amount;
  switch (span.kind) {
    case Span::Kind::Months: {
      if (moment.kind == Moment::Kind::Time) return Value::with_error();
      std::optional<std::int64_t> day = add_months(moment.day, amount);
      if (!day) return Value::with_error();
      moment.day = *day;
      break;
    }
    case Span::Kind::Days:
      moment.set_local_seconds(moment.local_seconds() + amount * kSecondsPerDay);
      break;
    case Span::Kind::Seconds: {
      // A date moved by part of a day becomes a date and time from its midnight.
      if (moment.kind == Moment::Kind::Date && amount % kSecondsPerDay != 0) moment.kind = Moment::Kind::DateTime;
      if (!moment.has_clock()) {
        moment.set_local_seconds(moment.local_seconds() + amount);
        break;
      }
      // Hours and minutes are elapsed time: across a clock change the wall clock moves by more or less.
      const InternedText zone = clock_->zone_of(moment);
      moment.set_local_seconds(clock_->zones().local_from_utc(zone, clock_->utc_of(moment) + amount));
      break;
    }
  }
  // Days and months keep the wall-clock time; one the clocks skip that night is
  // moved on by the gap, as the clocks are.
  if (moment.has_clock() && span.kind != Span::Kind::Seconds) {
    const InternedText zone = clock_->zone_of(moment);
    moment.set_local_seconds(clock_->zones().local_from_utc(zone, clock_->utc_of(moment)));
  }
  if (!day_in_range(moment.day)) return Value::with_error();
  return moment.to_value();
}

Value DateBinaryOp::difference(const Moment& left, const Moment& right) const {
  if (left.kind == Moment::Kind::Date && right.kind == Moment::Kind::Date) return days_value(left.day - right.day);
  // Through the instants, so that zones and daylight-saving changes count.
  return duration_value(clock_->utc_of(left) - clock_->utc_of(right));
}

std::optional<Value> DateBinaryOp::evaluate_op(std::string_view op, const Value& left, const Value& right,
                                               const EvalContext& context) const {
  if (!is_calendar_value(left) && !is_calendar_value(right)) return std::nullopt;
  std::optional<Moment> a = Moment::of(left);
  std::optional<Moment> b = Moment::of(right);
  const bool adds = op == op_key::kAdd;
  if (!adds && op != op_key::kSubtract) return Value::with_error();
  // Clock readings added together are a duration ("9:45 + 7:30" is 17:15);
  // one time of day taken from another stays their difference.
  std::optional<std::int64_t> left_reading = clock_reading(left);
  std::optional<std::int64_t> right_reading = left_reading ? clock_reading(right) : std::nullopt;
  if (right_reading && (adds || !(a && b))) {
    return duration_value(adds ? *left_reading + *right_reading : *left_reading - *right_reading, DurationStyle::Clock);
  }
  if (a && b) {
    if (adds) return Value::with_error();
    Value span = difference(*a, *b);
    // A unit a moment was converted into ("Dec 25 - today in weeks") is the difference's.
    const InternedText* unit = right.name(AttrKey::unit);
    if (unit == nullptr) unit = left.name(AttrKey::unit);
    if (unit == nullptr) return span;
    std::optional<Value> converted = converter_->convert(span, *unit, context.data.rates());
    if (!converted || converted->has_error()) return Value::with_error();
    converted->remove(AttrKey::duration);
    return converted;
  }
  if (a) {
    std::optional<Span> span = span_of(right, context);
    // A bare number counts days only for a date; "3pm + 2" names no unit.
    if (!span || (a->has_clock() && right.text(AttrKey::unit) == nullptr)) return Value::with_error();
    std::optional<Value> result = moved(*a, *span, adds);
    // A zone the duration was converted into is where the result is shown ("now + 1 h in Tokyo").
    const InternedText* zone = right.name(AttrKey::zone);
    std::optional<Moment> shown = result ? Moment::of(*result) : std::nullopt;
    if (zone == nullptr || !shown) return result;
    if (!shown->has_clock()) return Value::with_error();
    return clock_->in_zone(*shown, *zone).to_value();
  }
  if (b && adds) {
    std::optional<Span> span = span_of(left, context);
    if (!span || (b->has_clock() && left.text(AttrKey::unit) == nullptr)) return Value::with_error();
    return moved(*b, *span, true);
  }
  return Value::with_error();
}

}  // namespace sumlet

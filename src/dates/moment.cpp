// SPDX-License-Identifier: MIT
#include "dates/moment.h"

namespace sumlet {

// The kind follows from the keys present. No clock means a date, a clock with a day shift means a
// time of day, and a clock without one means a date and time. Without a date key it is not a
// moment at all.
std::optional<Moment> Moment::of(const Value& value) {
  std::optional<std::int64_t> day = value.integer(AttrKey::date);
  if (!day) return std::nullopt;
  Moment moment;
  moment.day = *day;
  if (std::optional<std::int64_t> second = value.integer(AttrKey::clock)) {
    moment.second = *second;
    std::optional<std::int64_t> shift = value.integer(AttrKey::day_shift);
    moment.kind = shift ? Kind::Time : Kind::DateTime;
    moment.shift = shift.value_or(0);
  }
  if (const InternedText* zone = value.name(AttrKey::zone)) moment.zone = *zone;
  return moment;
}

Value Moment::to_value() const {
  Value value;
  value.set(AttrKey::date, day);
  if (has_clock()) value.set(AttrKey::clock, second);
  if (kind == Kind::Time) value.set(AttrKey::day_shift, shift);
  if (zone) value.set(AttrKey::zone, *zone);
  return value;
}

// Floor division and modulo keep second within 0..86399 even for negative counts. For example, a
// time of day at day 100 with shift 0, moved to 101*86400+3600, becomes day 101, second 3600,
// shift +1.
void Moment::set_local_seconds(std::int64_t seconds) {
  const std::int64_t new_day = floor_div(seconds, kSecondsPerDay);
  if (kind == Kind::Time) shift += new_day - day;
  day = new_day;
  second = floor_mod(seconds, kSecondsPerDay);
}

}  // namespace sumlet

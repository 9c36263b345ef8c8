// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "dates/civil.h"
#include "line/value.h"

namespace sumlet {

// A date, a time of day or both, as values carry them:
//   date       AttrKey::date
//   time       AttrKey::date (the day it falls on), AttrKey::clock, AttrKey::day_shift
//   date-time  AttrKey::date, AttrKey::clock
// with AttrKey::zone when a zone was named. A time of day keeps the day it
// falls on so that zone conversions use that day's offsets and so that
// crossing midnight can be shown ("01:00 (+1 day)").
// How a duration in seconds (AttrKey::duration) is shown: in mixed units
// ("8 h 30 min"), or as a clock reads when it is a sum of clock readings
// ("9:45 + 7:30" is 17:15).
enum class DurationStyle : std::int64_t { Mixed = 1, Clock = 2 };

struct Moment {
  enum class Kind { Date, Time, DateTime };

  Kind kind = Kind::Date;
  std::int64_t day = 0;              // days since 1970-01-01 in the moment's zone
  std::int64_t second = 0;           // seconds since that day's midnight; 0 for dates
  std::int64_t shift = 0;            // a time of day's days moved from where it started
  std::optional<InternedText> zone;  // absent: the local zone, not shown

  // Empty unless the value holds a moment.
  static std::optional<Moment> of(const Value& value);
  // A value holding only the moment.
  Value to_value() const;

  std::int64_t local_seconds() const { return day * kSecondsPerDay + second; }
  // Moves to the wall-clock time given in seconds since 1970-01-01; a time of
  // day counts the days it crosses.
  void set_local_seconds(std::int64_t seconds);
  bool has_clock() const { return kind != Kind::Date; }
};

}  // namespace sumlet

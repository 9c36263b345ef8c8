// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dates/moment.h"
#include "dates/time_zones.h"

namespace sumlet {

// One locale-neutral form for every result: "Tue, Mar 3, 2026", "17:45",
// "17:45:30", "Tue, Mar 3, 2026 17:45 JST"; a time of day that crossed
// midnight says so ("01:00 (+1 day)").
std::string moment_text(const Moment& moment, const TimeZones& zones);

// Seconds in mixed units, largest first, zero parts left out: "8 h 30 min",
// "-1 d 2 h", "0 s".
std::string duration_text(std::int64_t seconds);

// The text of a value holding a date, a time, a weekday or a duration in mixed
// units; empty for any other value.
std::optional<std::string> date_value_text(const Value& value, const TimeZones& zones);

}  // namespace sumlet

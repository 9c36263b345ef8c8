// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "units/unit_converter.h"

namespace sumlet {

// An "m" beside a time is a minute: added to or taken from one ("2h 10m 5s",
// "1h 30m + 45m") or converted into one ("90m in hours"), since no one turns
// metres into hours. The value in minutes when it is in metres and the other
// unit is a time; nothing otherwise, so a length stays a length anywhere else.
// Asked of the value as written: only the bare letter "m" (`AttrKey::letter_m`)
// is, never "metres" nor a kilometre on its way through the metre.
std::optional<Value> metres_as_minutes(const Value& value, InternedText other_unit, const UnitConverter& converter,
                                       const RateTable& rates);

}  // namespace sumlet

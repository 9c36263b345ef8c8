// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sumlet {

// Whether the text is a day written YYYY-MM-DD, the only form a feed's date is shown in.
bool is_rate_date(std::string_view text);

// The UTC day of a Unix time as YYYY-MM-DD; empty outside the years 1970 to 9999.
std::string rate_date_of_unix_time(std::int64_t seconds);

}  // namespace sumlet

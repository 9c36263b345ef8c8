// SPDX-License-Identifier: MIT
#include "units/rate_date.h"

#include <chrono>
#include <cstdio>

namespace sumlet {

bool is_rate_date(std::string_view text) {
  // Only the shape and the month and day ranges are checked, not the length of each month, so
  // "2024-02-31" passes.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const auto month = static_cast<unsigned>((text[5] - '0') * 10 + (text[6] - '0'));
  const auto day = static_cast<unsigned>((text[8] - '0') * 10 + (text[9] - '0'));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string rate_date_of_unix_time(std::int64_t seconds) {
  // This is the Unix time of the start of year 10000 UTC. At or beyond it the year would need five
  // digits.
  constexpr std::int64_t kYear10000 = 253'402'300'800;
  if (seconds < 0 || seconds >= kYear10000) return {};
  // Flooring to days and converting to year_month_day gives the UTC calendar date.
  const auto day = std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(seconds)));
  const std::chrono::year_month_day ymd(day);
  // The buffer holds the 10 characters and the terminating null.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return text;
}

}  // namespace sumlet

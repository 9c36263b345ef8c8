// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sumlet {

// Days and times in the proleptic Gregorian calendar, counted from 1970-01-01.
// Plain arithmetic rather than a calendar object: results must not depend on
// a locale, and a calendar that switches to Julian dates before 1582 would
// make "Mar 1, 1500 - 100 years" disagree with the day count.
struct CivilDate {
  std::int64_t year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

inline constexpr std::int64_t kSecondsPerDay = 86400;
// Years the engine reads and writes: four digits, as every date form shows them.
inline constexpr std::int64_t kFirstYear = 1;
inline constexpr std::int64_t kLastYear = 9999;

std::int64_t days_from_civil(const CivilDate& date);
CivilDate civil_from_days(std::int64_t days);
int days_in_month(std::int64_t year, int month);
// Empty unless the month and the day exist and the year is within the engine's range.
std::optional<std::int64_t> checked_days(std::int64_t year, int month, int day);
// Whether the day falls within the years the engine shows.
bool day_in_range(std::int64_t days);
// 0 for Monday through 6 for Sunday.
int weekday_of(std::int64_t days);
// The first such weekday after the day and the last one before it, never the
// day itself: "next Friday", "last Friday".
std::int64_t next_weekday(std::int64_t days, int weekday);
std::int64_t last_weekday(std::int64_t days, int weekday);
// Calendar months forward or back; a day past the target month's end becomes
// its last day (Jan 31 + 1 month = Feb 28 or 29). Empty beyond the year range.
std::optional<std::int64_t> add_months(std::int64_t days, std::int64_t months);

// Floor division and its non-negative remainder, for negative day counts.
inline std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
inline std::int64_t floor_mod(std::int64_t a, std::int64_t b) { return a - floor_div(a, b) * b; }

// English names, the only ones results use: locale-neutral output.
std::string_view month_name(int month);            // "January"
std::string_view month_short_name(int month);      // "Jan"
std::string_view weekday_name(int weekday);        // "Monday"
std::string_view weekday_short_name(int weekday);  // "Mon"

}  // namespace sumlet

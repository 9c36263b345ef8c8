// SPDX-License-Identifier: MIT
#include "dates/civil.h"

#include <array>

namespace sumlet {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                       "Friday", "Saturday", "Sunday"};

// The Gregorian rule: 2000 is a leap year, 1900 is not.
bool is_leap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

// The era-based algorithm: 400-year eras of 146097 days each.
std::int64_t days_from_civil(const CivilDate& date) {
  // Years are counted from March, so the leap day falls at the end of a year. January and February
  // belong to the year before.
  const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = floor_div(y, 400);
  const std::int64_t year_of_era = y - era * 400;
  const std::int64_t month_from_march = date.month > 2 ? date.month - 3 : date.month + 9;
  // March is 0 and February is 11. (153 * m + 2) / 5 is the number of days before month m, for
  // example 31 for April.
  const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 719468 shifts the count so that day 0 is 1970-01-01. For that date y is 1969, era 4,
  // year_of_era 369, day_of_year 306 and day_of_era 135080, and 4 * 146097 + 135080 - 719468 is 0.
  return era * 146097 + day_of_era - 719468;
}

CivilDate civil_from_days(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = floor_div(z, 146097);
  const std::int64_t day_of_era = z - era * 146097;
  // This undoes days_from_civil: the era's leap days are taken out of day_of_era before dividing
  // by 365 to find the year within the era.
  const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t mp = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Months counted from March go back to 1 to 12, and January and February move to the following
  // year.
  return CivilDate{year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

int days_in_month(std::int64_t year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Returns nothing for a year outside kFirstYear to kLastYear, a month outside 1 to 12, or a day
// the month lacks, such as February 30.
std::optional<std::int64_t> checked_days(std::int64_t year, int month, int day) {
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > days_in_month(year, month)) return std::nullopt;
  return days_from_civil(CivilDate{year, month, day});
}

bool day_in_range(std::int64_t days) {
  // Both bounds are computed once, on the first call.
  static const std::int64_t first = days_from_civil(CivilDate{kFirstYear, 1, 1});
  static const std::int64_t last = days_from_civil(CivilDate{kLastYear, 12, 31});
  return days >= first && days <= last;
}

// Weekdays run from 0 for Monday to 6 for Sunday, matching kWeekdays. Day 0 gives 3, which is
// Thursday.
int weekday_of(std::int64_t days) { return static_cast<int>(floor_mod(days + 3, 7)); }  // 1970-01-01 was a Thursday

std::int64_t next_weekday(std::int64_t days, int weekday) {
  const int ahead = (weekday - weekday_of(days) + 7) % 7;
  // The result is strictly after days: asking for the same weekday gives the one a week later.
  // last_weekday likewise goes a full week back.
  return days + (ahead == 0 ? 7 : ahead);
}

std::int64_t last_weekday(std::int64_t days, int weekday) {
  const int back = (weekday_of(days) - weekday + 7) % 7;
  return days - (back == 0 ? 7 : back);
}

std::optional<std::int64_t> add_months(std::int64_t days, std::int64_t months) {
  // Beyond this many months every result is out of range; the bound keeps the sum from overflowing.
  if (months > 12 * kLastYear || months < -12 * kLastYear) return std::nullopt;
  const CivilDate date = civil_from_days(days);
  // Months are counted from year 0 so that year and month wrap together. January (index year * 12)
  // minus one month is December of the year before.
  const std::int64_t index = date.year * 12 + (date.month - 1) + months;
  const std::int64_t year = floor_div(index, 12);
  const int month = static_cast<int>(floor_mod(index, 12)) + 1;
  if (year < kFirstYear || year > kLastYear) return std::nullopt;
  // The day is clamped to the new month's length: January 31 plus one month is February 28, or 29
  // in a leap year.
  const int day = std::min(date.day, days_in_month(year, month));
  return days_from_civil(CivilDate{year, month, day});
}

// month must be 1 to 12 and weekday 0 to 6, with no check here. The short names are the first
// three letters, such as "Jan" and "Mon".
std::string_view month_name(int month) { return kMonths[static_cast<std::size_t>(month - 1)]; }
std::string_view month_short_name(int month) { return month_name(month).substr(0, 3); }
std::string_view weekday_name(int weekday) { return kWeekdays[static_cast<std::size_t>(weekday)]; }
std::string_view weekday_short_name(int weekday) { return weekday_name(weekday).substr(0, 3); }

}  // namespace sumlet

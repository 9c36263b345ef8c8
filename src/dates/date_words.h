// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace sumlet::date_word {

// The keys a date word element's `date_word` attribute holds, whatever phrase
// the user typed; each is also the strings file's "<key>.variants". The date
// extractor writes them and the date stage acts on them.
inline constexpr std::string_view kDaysUntil = "days_until";      // days until Christmas
inline constexpr std::string_view kDaysSince = "days_since";      // days since 1 May
inline constexpr std::string_view kDaysBetween = "days_between";  // days between 1 May and 3 June
inline constexpr std::string_view kDaysFrom = "days_from";        // days from 1 May to 3 June
inline constexpr std::string_view kTimeUntil = "time_until";      // time until 18:00
inline constexpr std::string_view kTimeSince = "time_since";      // time since 9:00
inline constexpr std::string_view kWeekdayOf = "weekday_of";      // weekday of 1 May 2027
inline constexpr std::string_view kWeekday = "weekday";           // 1 May 2027 weekday
inline constexpr std::string_view kAgo = "ago";                   // 3 days ago
inline constexpr std::string_view kFromNow = "from_now";          // 3 days from now
inline constexpr std::string_view kAfter = "after";               // 3 days after 1 May
inline constexpr std::string_view kBefore = "before";             // 3 days before 1 May
inline constexpr std::string_view kFrom = "from";                 // 3 days from 1 May
// Joins the two moments of "between" and "from"; not a strings-file key.
inline constexpr std::string_view kAnd = "and";
// "in 3 days": a moment that far from now; not a strings-file key.
inline constexpr std::string_view kInTime = "in_time";

}  // namespace sumlet::date_word

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "dates/civil.h"
#include "dates/moment_text.h"

namespace sumlet {
namespace {

// Every day of the engine's years turns into its date and back, and consecutive
// days are consecutive dates with weekdays in turn.
TEST(Civil, EveryDayRoundTrips) {
  // The loop spans every day from kFirstYear to kLastYear. previous starts on the day before the
  // first, so the first iteration already has a neighbour to compare against.
  const std::int64_t first = days_from_civil(CivilDate{kFirstYear, 1, 1});
  const std::int64_t last = days_from_civil(CivilDate{kLastYear, 12, 31});
  CivilDate previous = civil_from_days(first - 1);
  for (std::int64_t day = first; day <= last; ++day) {
    const CivilDate date = civil_from_days(day);
    ASSERT_EQ(days_from_civil(date), day);
    const bool next_day = date.year == previous.year && date.month == previous.month && date.day == previous.day + 1;
    // A new month has to begin right after the last day of the previous month. Because the year is
    // not compared here, this also covers 31 December rolling over to 1 January.
    const bool next_month = date.day == 1 && previous.day == days_in_month(previous.year, previous.month);
    ASSERT_TRUE(next_day || next_month) << day;
    // Weekdays cycle modulo 7. Since day 0 has weekday 3 below, the numbering puts Monday at 0,
    // Wednesday at 2 and Friday at 4.
    ASSERT_EQ(weekday_of(day), (weekday_of(day - 1) + 1) % 7);
    previous = date;
  }
  EXPECT_EQ(days_from_civil(CivilDate{1970, 1, 1}), 0);
  EXPECT_EQ(weekday_of(0), 3);  // a Thursday
  // The range is inclusive at both ends, and one day beyond either end is out of range.
  EXPECT_TRUE(day_in_range(last));
  EXPECT_FALSE(day_in_range(last + 1));
  EXPECT_FALSE(day_in_range(first - 1));
}

// "next Friday" and "last Friday" are never the day itself: a week on or back.
TEST(Civil, NextAndLastWeekdaysSkipTheDayItself) {
  // Gives the day number of December d, 2026.
  auto on = [](int d) { return days_from_civil(CivilDate{2026, 12, d}); };
  constexpr int kWednesday = 2;
  constexpr int kFriday = 4;
  const struct {
    int day;
    int weekday;
    int next;
    int last;
  } cases[] = {
      {16, kFriday, 18, 11},     // a Wednesday
      {18, kFriday, 25, 11},     // a Friday itself
      {16, kWednesday, 23, 9},   // the same weekday
      {19, kWednesday, 23, 16},  // a Saturday
  };
  for (const auto& c : cases) {
    EXPECT_EQ(next_weekday(on(c.day), c.weekday), on(c.next)) << c.day;
    EXPECT_EQ(last_weekday(on(c.day), c.weekday), on(c.last)) << c.day;
  }
}

TEST(Civil, MonthsClampToTheLastDay) {
  auto on = [](std::int64_t y, int m, int d) { return days_from_civil(CivilDate{y, m, d}); };
  // Adding one month to 31 January clamps to the last day of February: the 28th in 2026, the 29th
  // in the leap year 2024. Adding 12 months to 29 February 2024 clamps to the 28th in 2025.
  EXPECT_EQ(add_months(on(2026, 1, 31), 1), on(2026, 2, 28));
  EXPECT_EQ(add_months(on(2024, 1, 31), 1), on(2024, 2, 29));
  EXPECT_EQ(add_months(on(2024, 2, 29), 12), on(2025, 2, 28));
  EXPECT_EQ(add_months(on(2026, 3, 31), -1), on(2026, 2, 28));
  EXPECT_EQ(add_months(on(2026, 12, 15), 1), on(2027, 1, 15));
  EXPECT_EQ(add_months(on(2026, 1, 15), -13), on(2024, 12, 15));
  // Leaving the supported years gives nullopt, and so does a month count of 2^62, which would
  // otherwise overflow.
  EXPECT_EQ(add_months(on(9999, 12, 1), 1), std::nullopt);
  EXPECT_EQ(add_months(on(1, 1, 1), -1), std::nullopt);
  EXPECT_EQ(add_months(0, std::int64_t{1} << 62), std::nullopt);
  // 2100 is a century not divisible by 400, so it has no 29 February, while 2000 does.
  EXPECT_EQ(checked_days(2100, 2, 29), std::nullopt);
  EXPECT_EQ(checked_days(2000, 2, 29), on(2000, 2, 29));
}

TEST(MomentText, DurationsInMixedUnits) {
  // 30600 s is 8 * 3600 + 30 * 60. Parts that are zero are left out, except that a zero duration
  // shows "0 s", and a negative duration carries a single leading sign.
  EXPECT_EQ(duration_text(30600), "8 h 30 min");
  EXPECT_EQ(duration_text(-30600), "-8 h 30 min");
  EXPECT_EQ(duration_text(0), "0 s");
  EXPECT_EQ(duration_text(86400 * 2 + 5), "2 d 5 s");
  // INT64_MIN is 9223372036854775808 s in magnitude. That is 106751991167300 days plus 55808 s,
  // which is 15 h 30 min 8 s, so the magnitude is split without overflowing.
  EXPECT_EQ(duration_text(INT64_MIN), "-106751991167300 d 15 h 30 min 8 s");
}

}  // namespace
}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "context/data_context.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sumlet {
namespace {

// An unknown name gives an empty Value, and setting a name again overwrites it. all_variables
// lists each name once, in no guaranteed order, which is why the names are sorted before
// comparing.
TEST(DataContext, VariablesLiveInTheirOwnTable) {
  DataContext data;
  EXPECT_TRUE(data.all_variables().empty());
  EXPECT_TRUE(data.get_variable("x").empty());
  data.set_variable("x", Value().with_int(1));
  data.set_variable("y", Value().with_int(2));
  data.set_variable("x", Value().with_int(3));
  auto names = data.all_variables();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(data.get_variable("x").int_value(), 3);
}

TEST(DataContext, EvalLevel) {
  DataContext data;
  EXPECT_EQ(data.eval_level(), 0);
  data.set_eval_level(3);
  EXPECT_EQ(data.eval_level(), 3);
}

// When fill sees a code twice, the later entry replaces the earlier one: USD ends up at 1.5, not
// 1.
TEST(RateTable, LaterCodesWin) {
  RateTable rates;
  rates.fill({{"USD", Decimal::from_i64(1)}, {"EUR", *Decimal::parse("0.92")}, {"USD", *Decimal::parse("1.5")}});
  EXPECT_EQ(rates.rate("EUR")->to_string(), "0.92");
  EXPECT_EQ(rates.rate("USD")->to_string(), "1.5");
  EXPECT_FALSE(rates.has_rate("GBP"));
}

// A copy of a DataContext gets its own variable table, so a variable set in the copy does not
// appear in the original.
TEST(DataContext, CopiesAreIndependent) {
  DataContext base;
  base.set_variable("pi", Value().with_int(3));
  DataContext run = base;
  run.set_variable("sum", Value().with_int(5));
  EXPECT_TRUE(base.get_variable("sum").empty());
  EXPECT_EQ(run.get_variable("pi").int_value(), 3);
}

// A line sees the values of the lines above it only, and its reads of them are traced for the memo.
TEST(DataContext, LinesAboveGiveTheirValues) {
  // begin_line starts a numbered line, and keep_line_value records the value of the line currently
  // begun.
  DataContext data;
  data.begin_line(1);
  data.keep_line_value(Value().with_int(10));
  data.begin_line(2);  // a line without a value
  data.begin_line(3);
  LineTrace trace;
  // While a trace is set, reads through line_value are recorded into it, and set_trace(nullptr)
  // stops recording.
  data.set_trace(&trace);
  EXPECT_EQ(data.line_value(1).int_value(), 10);
  EXPECT_TRUE(data.line_value(2).empty());
  EXPECT_TRUE(data.line_value(3).empty());  // itself
  EXPECT_TRUE(data.line_value(4).empty());  // a later line
  EXPECT_TRUE(data.line_value(0).empty());
  data.line_value(1);
  data.set_trace(nullptr);
  ASSERT_EQ(trace.line_reads.size(), 5U);
  EXPECT_EQ(trace.line_reads[0].first, 1U);
  EXPECT_EQ(trace.line_reads[0].second.int_value(), 10);
}

}  // namespace
}  // namespace sumlet

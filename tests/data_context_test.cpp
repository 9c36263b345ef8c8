// SPDX-License-Identifier: MIT
#include "context/data_context.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sumlet {
namespace {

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

TEST(RateTable, LaterCodesWin) {
  RateTable rates;
  rates.fill({{"USD", Decimal::from_i64(1)}, {"EUR", *Decimal::parse("0.92")}, {"USD", *Decimal::parse("1.5")}});
  EXPECT_EQ(rates.rate("EUR")->to_string(), "0.92");
  EXPECT_EQ(rates.rate("USD")->to_string(), "1.5");
  EXPECT_FALSE(rates.has_rate("GBP"));
}

TEST(DataContext, CopiesAreIndependent) {
  DataContext base;
  base.set_variable("pi", Value().with_int(3));
  DataContext run = base;
  run.set_variable("sum", Value().with_int(5));
  EXPECT_TRUE(base.get_variable("sum").empty());
  EXPECT_EQ(run.get_variable("pi").int_value(), 3);
}

}  // namespace
}  // namespace sumlet

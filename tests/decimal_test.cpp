#include "decimal.h"

#include <gtest/gtest.h>

using sumlet::Decimal;

namespace {
Decimal dec(const char* text) {
  auto d = Decimal::parse(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d.value_or(Decimal());
}
}  // namespace

TEST(Decimal, Smoke) {
  EXPECT_EQ(dec("1").checked_div(dec("3"))->to_string(), "0.3333333333333333333333333333");
  EXPECT_EQ(dec("2").checked_div(dec("3"))->to_string(), "0.6666666666666666666666666667");
  EXPECT_EQ(dec("100").checked_div(dec("3"))->to_string(), "33.333333333333333333333333333");
  EXPECT_EQ(dec("2").sqrt()->to_string(), "1.4142135623730950488016887242");
  EXPECT_EQ(dec("2").ln()->to_string(), "0.6931471805599453094172321215");
  EXPECT_EQ(dec("1").exp()->to_string(), "2.7182818284590452353602874714");
  EXPECT_EQ(dec("2").checked_pow(dec("0.5"))->to_string(), "1.4142135623730950488016887242");
  EXPECT_EQ(Decimal::from_f64(0.92)->to_string(), "0.92");
}

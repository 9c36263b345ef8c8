// SPDX-License-Identifier: MIT
#include "line/value.h"

#include <gtest/gtest.h>

#include <string>

namespace sumlet {
namespace {

// Dereferences the parse result unchecked, so it suits only texts known to parse.
Decimal dec(const char* text) { return *Decimal::parse(text); }

// int_value yields a value only for a whole number that fits in a 64-bit integer: trailing
// fractional zeros are allowed (2.000 gives 2), while a fraction, no number at all, or 10^20 gives
// nullopt.
TEST(Value, IntegerReadsOnlyWholeNumbersThatFit) {
  EXPECT_EQ(Value().with_int(-7).int_value(), -7);
  EXPECT_EQ(Value().with_int(-7).number()->scale(), 0U);
  EXPECT_EQ(Value().with_number(dec("2.000")).int_value(), 2);
  EXPECT_EQ(Value().with_number(dec("2.5")).int_value(), std::nullopt);
  EXPECT_EQ(Value().int_value(), std::nullopt);
  EXPECT_EQ(Value().with_number(dec("100000000000000000000")).int_value(), std::nullopt);
}

// A key holds one alternative among several types; a reader that expects another type reports
// absence instead of converting, and an error key holding text does not count as an error.
TEST(Value, ReadersTreatAnotherAlternativeAsAbsent) {
  Value v;
  v.set(AttrKey::number, InternedText("5"));
  v.set(AttrKey::unit, std::int64_t{3});
  EXPECT_EQ(v.number(), std::nullopt);
  EXPECT_EQ(v.text(AttrKey::unit), nullptr);
  v.set(AttrKey::error, InternedText("not the marker"));
  EXPECT_FALSE(v.has_error());
  EXPECT_FALSE(v.empty());
}

// set, with_unit and add_unit all overwrite an existing key instead of adding a second entry.
TEST(Value, StoringAKeyAgainReplacesIt) {
  Value v = Value().with_unit("m").with_unit("cm");
  EXPECT_EQ(*v.text(AttrKey::unit), "cm");
  v.add_unit("km");
  EXPECT_EQ(*v.text(AttrKey::unit), "km");
}

// Values keep three attributes inline and more on the heap: copies, moves and
// removals must keep every attribute either way.
TEST(Value, AttributesBeyondTheInlineOnesSurviveCopiesMovesAndRemovals) {
  // Counts 1 to 7 fall on both sides of the three inline attributes. The later checks rely on
  // AttrKey::date being among the keys from 60 upward and on further date-range keys following it,
  // so some remain after removing date only when count exceeds one.
  for (int count = 1; count <= 7; ++count) {
    Value value;
    for (int i = 0; i < count; ++i) value.set(static_cast<AttrKey>(60 + i), std::int64_t{i});
    Value copy = value;
    Value moved = std::move(copy);
    Value assigned = Value().with_int(1);
    // Copy assignment onto a value that already holds an attribute, then move assignment back into
    // moved.
    assigned = moved;
    moved = std::move(assigned);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(moved.integer(static_cast<AttrKey>(60 + i)), i) << count << " attributes, key " << i;
      EXPECT_EQ(value.integer(static_cast<AttrKey>(60 + i)), i) << count << " attributes, key " << i;
    }
    EXPECT_TRUE(moved.identical(value)) << count;
    moved.remove(AttrKey::date);
    EXPECT_FALSE(moved.integer(AttrKey::date)) << count;
    EXPECT_EQ(moved.has_key_in(kFirstDateKey, kLastDateKey), count > 1) << count;
    // Storing after a removal shows the value still accepts new keys.
    moved.set(AttrKey::number, Decimal::from_i64(5));
    EXPECT_EQ(moved.int_value(), 5) << count;
  }
}

TEST(InternedText, EqualTextsShareOneStoredCopy) {
  const std::string built = std::string("k") + "m";  // not the literal's storage
  EXPECT_EQ(InternedText("km"), InternedText(built));
  // Equal addresses show both handles name one stored string, not two equal copies.
  EXPECT_EQ(&InternedText("km").str(), &InternedText(built).str());
  // Comparison is case-sensitive.
  EXPECT_FALSE(InternedText("km") == InternedText("kM"));
  EXPECT_EQ(InternedText("").str(), "");
  // A copied value names the same stored text as the original.
  const Value original = Value().with_unit(built);
  EXPECT_EQ(Value(original).text(AttrKey::unit), original.text(AttrKey::unit));
}

TEST(Value, ErrorValueHasNoNumber) {
  Value v = Value::with_error();
  EXPECT_TRUE(v.has_error());
  EXPECT_EQ(v.number(), std::nullopt);
}

// debug_string prints only number, unit, op and a nonzero priority, with number before unit
// whatever order they were set in, and escapes quotes inside text; error and func attributes do
// not appear.
TEST(Value, DebugText) {
  struct Case {
    Value value;
    const char* text;
  };
  Value prioritised = Value().with_op("+");
  prioritised.set(AttrKey::priority, std::int64_t{20});
  Value zero_priority = Value().with_number(dec("1.50"));
  zero_priority.set(AttrKey::priority, std::int64_t{0});
  Case cases[] = {
      {Value(), "Value"},
      {Value::with_error(), "Value"},
      {Value().with_func("sqrt"), "Value"},
      {zero_priority, "Value { number: 1.50 }"},
      {prioritised, "Value { op: \"+\", priority: 20 }"},
      {Value().with_unit("a\"b").with_number(dec("-5")), "Value { number: -5, unit: \"a\\\"b\" }"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.debug_string(), c.text);
}

}  // namespace
}  // namespace sumlet

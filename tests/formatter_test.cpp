// SPDX-License-Identifier: MIT
#include "calc/formatter.h"

#include <gtest/gtest.h>

namespace sumlet {
namespace {

// Checks how Formatter turns Values into text: rounding to a requested number of fraction digits,
// other representations chosen by the repr attribute, unit templates, and values with no usable
// number. Each case builds a Value with the helpers below and formats it through a Formatter whose
// UnitManager holds six test units. The output is compared with exact strings. The tables expect
// rounding half away from zero, no zeros added to pad, and a question mark when no numeric number
// attribute is present.
Value number(const char* text) { return Value().with_number(*Decimal::parse(text)); }

Value in_repr(Value v, Repr repr) {
  // The Repr is stored as a 64-bit integer attribute, the same form the repr tests in
  // functions_test.cpp set by hand.
  v.set(AttrKey::repr, static_cast<std::int64_t>(repr));
  return v;
}

// Builds a new UnitManager on each call, so no case sees units from another. In a template "%@"
// marks where the number goes. Units without it ("m", "%") are expected to follow the number after
// a space. "twice" has two marks, and both are filled.
Formatter formatter() {
  auto units = std::make_shared<UnitManager>();
  for (Unit u : {Unit{"m", "m"}, Unit{"%", "%"}, Unit{"BYN", "%@ BYN"}, Unit{"ANG", "ƒ %@"}, Unit{"bare", "%@"},
                 Unit{"twice", "%@ or %@"}}) {
    units->add_unit(u);
  }
  return Formatter(units);
}

struct Case {
  Value value;
  // Maximum number of fraction digits to keep; it is passed as the only field of FormatOptions.
  std::uint32_t precision;
  std::string text;
};

TEST(Formatter, RoundsHalfAwayFromZeroWithoutPadding) {
  const Case cases[] = {
      {number("1.005"), 2, "1.01"},
      {number("2.5"), 0, "3"},
      {number("-2.5"), 0, "-3"},
      {number("2.4"), 0, "2"},
      {number("0.3333333333333333333333333333"), 2, "0.33"},
      {number("0.3333333333333333333333333333"), 7, "0.3333333"},
      {number("2.5"), 2, "2.5"},
      {number("2.5"), 7, "2.5"},
      {number("1.50"), 2, "1.50"},
      {number("1.50"), 7, "1.50"},
      {number("-0.001"), 2, "0.00"},
      {number("0.0000000000000000000000000001"), 100, "0.0000000000000000000000000001"},
      {number("79228162514264337593543950335"), 2, "79228162514264337593543950335"},
      {number("-12.345"), 1, "-12.3"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatter().format(c.value, FormatOptions{c.precision}), c.text) << c.text;
}

// Sci keeps the mantissa's digits whatever the precision: 12345.678 gives "1.234568e4", and
// "1.500e3" keeps the zeros written in 1500. Hex, Bin and Oct print integers, so 255.999 becomes
// "0x100". Negatives appear in 64-bit two's complement ("-1" is sixteen f's). The large positive
// case stays in decimal while its negative prints in hex. An unknown Repr value (9) prints as
// plain decimal.
TEST(Formatter, Representations) {
  const Case cases[] = {
      {in_repr(number("12345.678"), Repr::Sci), 2, "1.234568e4"},
      {in_repr(number("1500"), Repr::Sci), 2, "1.500e3"},
      {in_repr(number("1000"), Repr::Sci), 2, "1e3"},
      {in_repr(number("0.05"), Repr::Sci), 2, "5e-2"},
      {in_repr(number("5"), Repr::Sci), 2, "5e0"},
      {in_repr(number("-5"), Repr::Sci), 2, "-5e0"},
      {in_repr(number("0"), Repr::Sci), 2, "0e0"},
      {in_repr(number("255.5"), Repr::Hex), 2, "0xff"},
      {in_repr(number("255.999"), Repr::Hex), 2, "0x100"},
      {in_repr(number("0"), Repr::Hex), 2, "0x0"},
      {in_repr(number("-1"), Repr::Hex), 2, "0xffffffffffffffff"},
      {in_repr(number("-1"), Repr::Bin), 2, "0b" + std::string(64, '1')},
      {in_repr(number("5"), Repr::Bin), 2, "0b101"},
      {in_repr(number("8"), Repr::Oct), 2, "0o10"},
      {in_repr(number("9223372036854775808"), Repr::Hex), 2, "9223372036854775808"},
      {in_repr(number("-9223372036854775808"), Repr::Hex), 2, "0x8000000000000000"},
      {in_repr(number("7.25"), Repr::Dec), 2, "7.25"},
      {in_repr(number("7.25"), static_cast<Repr>(9)), 2, "7.25"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatter().format(c.value, FormatOptions{c.precision}), c.text) << c.text;
}

// A unit that was never registered adds nothing, so only the number is shown. The last case shows
// the representation applied first and then placed in the unit template.
TEST(Formatter, UnitFormats) {
  const Case cases[] = {
      {number("5").with_unit("m"), 2, "5 m"},
      {number("20").with_unit("%"), 2, "20 %"},
      {number("9.5").with_unit("BYN"), 2, "9.5 BYN"},
      {number("9.5").with_unit("ANG"), 2, "ƒ 9.5"},
      {number("9.5").with_unit("bare"), 2, "9.5"},
      {number("9.5").with_unit("twice"), 2, "9.5 or 9.5"},
      {number("9.5").with_unit("unregistered"), 2, "9.5"},
      {in_repr(number("10"), Repr::Hex).with_unit("m"), 2, "0xa m"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatter().format(c.value, FormatOptions{c.precision}), c.text) << c.text;
}

// Stores a value of the wrong type under each key. Text under number makes the value count as
// having no number, and the result is "?". An integer under unit is ignored, so "5" prints bare.
// An empty Value and an error Value also give "?".
TEST(Formatter, ValuesWithoutANumberShowAQuestionMark) {
  Value text_number;
  text_number.set(AttrKey::number, InternedText("5"));
  Value text_unit = number("5");
  text_unit.set(AttrKey::unit, std::int64_t{1});
  EXPECT_EQ(formatter().format(Value(), FormatOptions{}), "?");
  EXPECT_EQ(formatter().format(Value::with_error(), FormatOptions{}), "?");
  EXPECT_EQ(formatter().format(text_number, FormatOptions{}), "?");
  EXPECT_EQ(formatter().format(text_unit, FormatOptions{}), "5");
}

}  // namespace
}  // namespace sumlet

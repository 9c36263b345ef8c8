// SPDX-License-Identifier: MIT
#include "number/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using sumlet::Decimal;
using sumlet::RoundingMode;

// Results are compared as text, so the scale is checked along with the value.
constexpr const char* kFail = "fail";
// The tests treat this as the largest magnitude that fits. One unit more fails in parsing, in
// addition, and in from_parts given 2^96.
constexpr const char* kMax = "79228162514264337593543950335";  // 2^96 - 1
// One unit at scale 28. from_parts rejects scale 29, so no nonzero magnitude in these tests is
// smaller than this.
constexpr const char* kTiny = "0.0000000000000000000000000001";
// Zero at scale 28. Plain and scientific parsing, multiplication and exp all expect a value below
// half of kTiny to round to this, keeping all 28 places rather than collapsing to 0.
constexpr const char* kZero28 = "0.0000000000000000000000000000";

// Text that does not parse records a nonfatal failure and still returns a default Decimal, so the
// other rows of a table keep running.
Decimal dec(std::string_view text) {
  std::optional<Decimal> d = Decimal::parse(text);
  if (!d) ADD_FAILURE() << "test input does not parse: " << text;
  return d.value_or(Decimal());
}

// An empty optional prints as kFail, so one string column holds both the exact text with its scale
// and the failing cases.
std::string show(const std::optional<Decimal>& d) { return d ? d->to_string() : kFail; }

struct TextCase {
  const char* text;
  const char* expected;
};

TEST(DecimalParse, KeepsScaleRoundsPast28DigitsAndRejectsMalformedText) {
  // Plain parsing rounds ties to even. Worked: 0.00000000000000000000000000015 has an odd 1 in the
  // 28th place and an exact half after it, so it goes up to 2, while ...25 stays at 2. When 28
  // places do not fit 96 bits, places are dropped first. 7922816251426433759354395033.55 at scale
  // 1 would round to the even 79228162514264337593543950336, which is over 2^96 - 1, so it falls
  // to scale 0 and becomes ...034. Underscores are allowed only between digits, and a negative
  // zero prints unsigned.
  const TextCase cases[] = {
      {"0", "0"},
      {"2.50", "2.50"},
      {"-2.50", "-2.50"},
      {"+7", "7"},
      {"-0.00", "0.00"},
      {".5", "0.5"},
      {"5.", "5"},
      {"007.10", "7.10"},
      {"1_000_000.25", "1000000.25"},
      {"0.1234567890123456789012345678", "0.1234567890123456789012345678"},
      // Either side of the most digits that fit 64 bits.
      {"9999999999.999999999", "9999999999.999999999"},
      {"18446744073709551616.5", "18446744073709551616.5"},
      // Past 28 fractional digits: nearest, ties to even, decided by every digit.
      {"0.00000000000000000000000000005", kZero28},
      {"-0.00000000000000000000000000005", kZero28},
      {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
      {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
      {"0.0000000000000000000000000000500000000000000000000000000001", kTiny},
      {"0.00000000000000000000000000004999999999999999999999999", kZero28},
      // A half far beyond the last kept digit is still below half of it.
      {"0.00000000000000000000000000010000000000005", kTiny},
      // Digits that do not fit 96 bits are dropped from the fraction.
      {"9.99999999999999999999999999999", "10.000000000000000000000000000"},
      {"7922816251426433759354395033.35", "7922816251426433759354395033.4"},
      {"7922816251426433759354395033.25", "7922816251426433759354395033.2"},
      {"7922816251426433759354395033.55", "7922816251426433759354395034"},
      {kMax, kMax},
      {"-79228162514264337593543950335", "-79228162514264337593543950335"},
      {"000079228162514264337593543950335", kMax},
      {"79228162514264337593543950335.4", kMax},
      {"79228162514264337593543950335.5", kFail},
      {"79228162514264337593543950336", kFail},
      {"100000000000000000000000000000000000", kFail},
      {"", kFail},
      {"-", kFail},
      {".", kFail},
      {"_1", kFail},
      {"-_1", kFail},
      {"1.2.3", kFail},
      {"--1", kFail},
      {"1-", kFail},
      {"1e3", kFail},
      {"1 000", kFail},
      {"1,5", kFail},
      {"0x10", kFail},
      {" 1", kFail},
  };
  for (const auto& c : cases) EXPECT_EQ(show(Decimal::parse(c.text)), c.expected) << c.text;
}

TEST(DecimalParse, ScientificIsExactWithin28PlacesAndRoundsHalfAwayPastThem) {
  // Unlike plain parsing, this rounds ties away from zero, so 2.5e-28 gives 3e-28 where the plain
  // form gives 2e-28. The exponent only moves the point, so mantissa zeros stay (1.50e1 gives
  // 15.0). Any negative exponent, even one past the 64-bit range, gives kZero28 instead of
  // failing. Worked for a single rounding: 8.00000000000000000000000000045 needs 29 digits at 28
  // places, which exceeds 96 bits, so it rounds straight to 27 places and gets 8.000...0. Rounding
  // first to ...0005 would end at ...001.
  const TextCase cases[] = {
      {"1.5e3", "1500"},
      {"1.5E-2", "0.015"},
      {"1.50e1", "15.0"},
      {"-2e0", "-2"},
      {"1e+2", "100"},
      {"1_000e-3", "1.000"},
      {"0e5", "0"},
      {"0.00e1", "0.0"},
      {"0e-99999", kZero28},
      {"1e-28", kTiny},
      {"10e-29", kTiny},
      {"1.50e-27", "0.0000000000000000000000000015"},
      {"1e28", "10000000000000000000000000000"},
      {"7.9228162514264337593543950335e28", kMax},
      {"0.00000000000000000000000000000000079228162514264337593543950335e62", kMax},
      // Past 28 places: nearest, ties away from zero, decided by every digit.
      {"1e-29", kZero28},
      {"1.00000000000000000000000000001e0", "1.0000000000000000000000000000"},
      {"1.23e-27", "0.0000000000000000000000000012"},
      {"1.5e-28", "0.0000000000000000000000000002"},
      {"2.5e-28", "0.0000000000000000000000000003"},
      {"-2.5e-28", "-0.0000000000000000000000000003"},
      {"5e-29", kTiny},
      {"4.9999999999e-29", kZero28},
      {"5.0000000001e-30", kZero28},
      {"-1e-400", kZero28},
      {"1e-99999", kZero28},
      {"1e-99999999999999999999", kZero28},
      // Past 28 places and over 96 bits: rounded once, to the places that fit.
      {"8.00000000000000000000000000045e0", "8.000000000000000000000000000"},
      // Within 28 digits, a mantissa over 96 bits rounds like plain parsing.
      {"1.23456789012345678901234567891e1", "12.345678901234567890123456789"},
      {"7922816251426433759354395033.35e0", "7922816251426433759354395033.4"},
      {"7.9228162514264337593543950336e28", kFail},
      {"1e29", kFail},
      {"1e400", kFail},
      {"1 000e3", kFail},
      {"1,5e3", kFail},
      {"1.5", kFail},
      {"e3", kFail},
      {"1e", kFail},
      {"1e+", kFail},
      {"1e3.5", kFail},
      {"1e3e3", kFail},
      {"1e 3", kFail},
  };
  for (const auto& c : cases) EXPECT_EQ(show(Decimal::parse_scientific(c.text)), c.expected) << c.text;
}

// These checks accept text whose shape is valid even when its value overflows. A caller whose
// parse came back empty can then tell too large from malformed. The plain form rejects any
// exponent and the scientific form needs one, so no row expects both to be true.
TEST(DecimalParse, FormTellsTooLargeFromMalformed) {
  struct FormCase {
    const char* text;
    bool plain;
    bool scientific;
  };
  const FormCase cases[] = {
      {"79228162514264337593543950336", true, false},
      {"100000000000000000000000000000000000.5", true, false},
      {"1e400", false, true},
      {"-1.5E+29", false, true},
      {"1.2.3", false, false},
      {".", false, false},
      {"1 000e3", false, false},
      {"1,5e3", false, false},
      {"1.2.3e4", false, false},
      {"1e3.5", false, false},
      {"", false, false},
  };
  for (const FormCase& c : cases) {
    EXPECT_EQ(Decimal::has_plain_form(c.text), c.plain) << c.text;
    EXPECT_EQ(Decimal::has_scientific_form(c.text), c.scientific) << c.text;
  }
}

// Operands as text, an operator character understood by apply, and the expected text or kFail.
struct BinaryCase {
  const char* a;
  char op;
  const char* b;
  const char* expected;
};

// Any other operator character gives an empty result, which show prints as kFail.
std::optional<Decimal> apply(const Decimal& a, char op, const Decimal& b) {
  switch (op) {
    case '+':
      return a.checked_add(b);
    case '-':
      return a.checked_sub(b);
    case '*':
      return a.checked_mul(b);
    case '/':
      return a.checked_div(b);
    case '%':
      return a.checked_rem(b);
    default:
      return std::nullopt;
  }
}

// Both operands go through dec, so a malformed operand is reported apart from a wrong result.
void expect_all(const std::initializer_list<BinaryCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(show(apply(dec(c.a), c.op, dec(c.b))), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
  }
}

TEST(DecimalArithmetic, AddAndSubAlignScalesAndRoundOnlyWhenOver96Bits) {
  // Sums keep the larger scale (1 - 1.00 gives 0.00) and round ties to even only when that scale
  // does not fit 96 bits. Worked: kMax + 0.5 is ...335.5 and cannot keep scale 1. At scale 0 the
  // tie goes to the even ...336, which is over the limit, so it fails; ...334 + 0.5 stays ...334.
  // The last row shows the rounding sees the whole exact sum: ...033.45000...0001 is above half,
  // so it gives .5.
  expect_all({
      {"1.50", '+', "1", "2.50"},
      {"0.1", '+', "0.2", "0.3"},
      {"1", '-', "1.00", "0.00"},
      {"-1.5", '+', "1.5", "0.0"},
      {"5", '-', "7.25", "-2.25"},
      {"-5", '-', "-7.25", "2.25"},
      {"1", '+', kTiny, "1.0000000000000000000000000001"},
      {kMax, '+', "0", kMax},
      {kMax, '-', "1", "79228162514264337593543950334"},
      {"-79228162514264337593543950334", '-', "1", "-79228162514264337593543950335"},
      {kMax, '+', "1", kFail},
      {"-79228162514264337593543950335", '-', "1", kFail},
      {kMax, '+', "0.4", kMax},
      {kMax, '+', "0.5", kFail},
      {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334"},
      {"79228162514264337593543950334", '+', "0.50000000001", kMax},
      {kMax, '-', kTiny, kMax},
      {"10000000000", '+', kTiny, "10000000000.000000000000000000"},
      {"18446744073709551615", '-', "0.0000000001", "18446744073709551615.000000000"},
      {"7922816251426433759354395033.3", '+', "0.05", "7922816251426433759354395033.4"},
      {"7922816251426433759354395033.2", '+', "0.05", "7922816251426433759354395033.2"},
      {"7922816251426433759354395033.5", '+', "0.05", "7922816251426433759354395034"},
      // Rounding twice (to .45, then to even) would give .4.
      {"7922816251426433759354395033.4", '+', "0.0500000000000000000000000001", "7922816251426433759354395033.5"},
  });
}

TEST(DecimalArithmetic, MulAddsScalesAndRoundsPast28DigitsOr96Bits) {
  // Products add the scales (1.5 * 2 gives 3.0) and round ties to even once past 28 places or 96
  // bits. Worked: 0.000000000000025 * 0.00000000000001 is 2.5e-28, a tie that rounds to 2e-28,
  // while one more nonzero digit tips it to 3e-28. 281474976710655 * 281474976710657 is (2^48 -
  // 1)(2^48 + 1) = 2^96 - 1 and just fits; 4294967296 * 18446744073709551616 is 2^96 and fails.
  // kMax * 0.5 is ...167.5, which becomes ...168 at scale 0.
  expect_all({
      {"1.5", '*', "2", "3.0"},
      {"1.10", '*', "2", "2.20"},
      {"-1.5", '*', "1.5", "-2.25"},
      {"-2", '*', "0", "0"},
      {"0.00", '*', "-5", "0.00"},
      {"0.00000000000001", '*', "0.00000000000001", kTiny},
      {"0.000000000000001", '*', "0.00000000000001", kZero28},
      {"0.000000000000005", '*', "0.00000000000001", kZero28},
      {"0.000000000000015", '*', "0.00000000000001", "0.0000000000000000000000000002"},
      {"0.000000000000025", '*', "0.00000000000001", "0.0000000000000000000000000002"},
      {"0.000000000000025000001", '*', "0.00000000000001", "0.0000000000000000000000000003"},
      {"1.0000000000000000000000000001", '*', "1.0000000000000000000000000001", "1.0000000000000000000000000002"},
      {"1.1111111111111111111111111111", '*', "3", "3.3333333333333333333333333333"},
      {"3.3333333333333333333333333333", '*', "3", "10.000000000000000000000000000"},
      {"12345678901234.5678", '*', "98765432109876.5432", "1219326311370217943225118122.2"},
      {kMax, '*', "1", kMax},
      {kMax, '*', "-1", "-79228162514264337593543950335"},
      {kMax, '*', "0.1", "7922816251426433759354395033.5"},
      {kMax, '*', "0.5", "39614081257132168796771975168"},
      {kMax, '*', "2", kFail},
      {"7922816251426433759354395033.5", '+', "0.1", "7922816251426433759354395034"},
      {"4294967296", '*', "18446744073709551616", kFail},
      {"281474976710655", '*', "281474976710657", kMax},
  });
}

TEST(DecimalArithmetic, DivKeepsExactDigitsOrRoundsAtTheFinestScaleThatFits) {
  // An exact quotient takes the dividend's scale minus the divisor's, never below zero, and widens
  // only as far as exactness needs. So 10 / 4 gives 2.5, 1.2 / 0.4 gives 3, and 1.20 / 0.4 gives
  // 3.0. An inexact quotient uses the most places that fit 96 bits, at most 28. 100 / 3 keeps 27
  // places because 28 would need 30 digits. Ties go to even: kMax / 2 is ...167.5 and becomes
  // ...168. A zero divisor fails at any scale.
  expect_all({
      {"1.00", '/', "1", "1.00"},
      {"1.50", '/', "0.5", "3.0"},
      {"10", '/', "0.5", "20"},
      {"1.2", '/', "0.4", "3"},
      {"1.20", '/', "0.4", "3.0"},
      {"10", '/', "4", "2.5"},
      {"1", '/', "8", "0.125"},
      {"-7", '/', "2", "-3.5"},
      {"7", '/', "-2", "-3.5"},
      {"-7", '/', "-2", "3.5"},
      {"0", '/', "5", "0"},
      {"0.00", '/', "5", "0.00"},
      {"0", '/', "-0.5", "0"},
      {"1", '/', "3", "0.3333333333333333333333333333"},
      {"2", '/', "3", "0.6666666666666666666666666667"},
      {"-2", '/', "3", "-0.6666666666666666666666666667"},
      {"2.000", '/', "3", "0.6666666666666666666666666667"},
      {"100", '/', "3", "33.333333333333333333333333333"},
      {"1", '/', "7", "0.1428571428571428571428571429"},
      // Exact, but only with 40 digits: rounded like any other.
      {"1", '/', "1099511627776", "0.0000000000009094947017729282"},
      {"1", '/', kTiny, "10000000000000000000000000000"},
      {kTiny, '/', "3", kZero28},
      {"0.0000000000000000000000000002", '/', "3", kTiny},
      {"1", '/', kMax, kZero28},
      {kMax, '/', kMax, "1"},
      {kMax, '/', "5", "15845632502852867518708790067"},
      // Exact quotients whose digits do not fit 96 bits.
      {kMax, '/', "2", "39614081257132168796771975168"},
      {kMax, '/', "4", "19807040628566084398385987584"},
      {kMax, '/', "0.1", kFail},
      {"18446744073709551615", '/', "0.0000000001", kFail},
      {"1", '/', "0", kFail},
      {"0", '/', "0.00", kFail},
  });
}

TEST(DecimalArithmetic, RemIsExactAndTakesTheDividendsSign) {
  // Remainders are exact, take the larger operand scale (7 % 0.25 gives 0.00) and take only the
  // dividend's sign, so 7 % -3 is 1 and -7 % 3 is -1.
  expect_all({
      {"7", '%', "3", "1"},
      {"-7", '%', "3", "-1"},
      {"7", '%', "-3", "1"},
      {"-6", '%', "3", "0"},
      {"7.5", '%', "2", "1.5"},
      {"7", '%', "0.25", "0.00"},
      {"-0.7", '%', "0.25", "-0.20"},
      {kTiny, '%', "1", kTiny},
      {kMax, '%', "2", "1"},
      {kMax, '%', "0.0000000000000000000000000011", "0.0000000000000000000000000008"},
      {"5", '%', "0", kFail},
  });
}

TEST(DecimalPower, IntegerExponentsMultiplyExactly) {
  struct Case {
    const char* base;
    std::int64_t exponent;
    const char* expected;
  };
  // Each row checks checked_powi and checked_pow with the same integral exponent, which must
  // agree. Scales add with each factor, so 1.1^10 keeps 10 places, until they pass 28 and the
  // result rounds: 0.1^28 is kTiny but 0.1^29 is kZero28. Negative exponents give reciprocals, so
  // 3^-2 rounds at 28 places. 2^95 fits while 2^96 fails.
  const Case cases[] = {
      {"2", 10, "1024"},
      {"1.5", 2, "2.25"},
      {"1.1", 10, "2.5937424601"},
      {"-2", 3, "-8"},
      {"-2", 2, "4"},
      {"2", 95, "39614081257132168796771975168"},
      {"2", 96, kFail},
      {"2", -1, "0.5"},
      {"2", -3, "0.125"},
      {"3", -2, "0.1111111111111111111111111111"},
      {"-1", -3, "-1"},
      {"0.1", 28, kTiny},
      {"0.1", 29, kZero28},
      {"10", -100, kZero28},
      {"0", 0, "1"},
      {"5.5", 0, "1"},
      {"0.00", 5, "0"},
      {"0", -1, "0"},
      {"5.5", 1, "5.5"},
      {"1.00", 1000000, "1.00"},
      {"1", std::int64_t{1} << 40, "1"},
      {"2", std::int64_t{1} << 31, kFail},
      {"2", -(std::int64_t{1} << 40), kFail},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(show(dec(c.base).checked_powi(c.exponent)), c.expected) << c.base << " ^ " << c.exponent;
    EXPECT_EQ(show(dec(c.base).checked_pow(Decimal::from_i64(c.exponent))), c.expected)
        << c.base << " ^ " << c.exponent;
  }
}

TEST(DecimalPower, FractionalExponentsUseExpOfLnWithTheBasesSign) {
  struct Case {
    const char* base;
    const char* exponent;
    const char* expected;
  };
  // Fractional exponents return at the finest scale, so 4^0.5 prints
  // 2.0000000000000000000000000000 where sqrt gives 2. Exponents with an integral value but a
  // written scale (2.0, 1.00, 0.00) still give the exact integer results. A negative base is
  // worked through its magnitude and the sign is reapplied, as -8^0.5 shows. Too large a result
  // fails, too small a result becomes kZero28, and a zero base gives 0 for fractional exponents of
  // either sign.
  const Case cases[] = {
      {"2", "0.5", "1.4142135623730950488016887242"},
      {"2", "-0.5", "0.7071067811865475244008443621"},
      {"4", "0.5", "2.0000000000000000000000000000"},
      {"10", "0.5", "3.1622776601683793319988935444"},
      {"1.5", "2.5", "2.7556759606310753604719445840"},
      {"0.5", "-3.25", "9.513656920021768533739999764"},
      {"-8", "0.5", "-2.8284271247461900976033774484"},
      {"1.0000000000000000000000000001", "1000000000000000000000000000.5", "1.1051709180756476248117078265"},
      {"1.00000000000000000001", "100000000000000000000.5", "2.7182818284590452353602874714"},
      {"2", "1000.5", kFail},
      {"0.5", "1000.5", kZero28},
      {"0", "0.5", "0"},
      {"0", "-0.5", "0"},
      {"1", "123.456", "1"},
      {"5", "0.00", "1"},
      {"7.25", "1.00", "7.25"},
      {"1.5", "2.0", "2.25"},
      {"2", "100000000000000000000", kFail},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(show(dec(c.base).checked_pow(dec(c.exponent))), c.expected) << c.base << " ^ " << c.exponent;
  }
}

TEST(DecimalMath, SqrtIsExactAtTheSmallestScaleOrCorrectlyRounded) {
  // Exact roots come out at the smallest scale that holds them, so 4.00 gives 2 and 0.0001 gives
  // 0.01. Worked: kTiny is 10^-28 and its root 10^-14 is exact. Inexact roots round at the most
  // places that fit. The root of kMax lies just under 2^48 = 281474976710656; with 15 integer
  // digits only 14 places fit. Any negative input fails.
  const TextCase cases[] = {
      {"16", "4"},
      {"2.25", "1.5"},
      {"4.00", "2"},
      {"1.21", "1.1"},
      {"0.0001", "0.01"},
      {"1000000", "1000"},
      {"0", "0"},
      {"0.000", "0"},
      {kTiny, "0.00000000000001"},
      {"2", "1.4142135623730950488016887242"},
      {"0.1", "0.3162277660168379331998893544"},
      {"10", "3.1622776601683793319988935444"},
      {"0.0000000000000000000000000002", "0.0000000000000141421356237310"},
      // The root of 2^96 - 1 rounds up into the integer digits.
      {kMax, "281474976710656.00000000000000"},
      {"-1", kFail},
      {"-0.0000000000000000000000000001", kFail},
  };
  for (const auto& c : cases) EXPECT_EQ(show(dec(c.text).sqrt()), c.expected) << c.text;
}

TEST(DecimalMath, LnIsCorrectlyRoundedAtTheFinestScale) {
  // Results round at the finest scale that fits 96 bits. ln of kMax has two integer digits, so it
  // keeps 27 places, the trailing 0 included. ln(1 + 10^-28) differs from 10^-28 by about half its
  // square, far below the last place, so it rounds to kTiny. An exact 0 prints at scale 0 even for
  // 1.000, and zero at any scale fails.
  const TextCase cases[] = {
      {"1", "0"},
      {"1.000", "0"},
      {"2", "0.6931471805599453094172321215"},
      {"0.5", "-0.6931471805599453094172321215"},
      {"3", "1.0986122886681096913952452369"},
      {"10", "2.3025850929940456840179914547"},
      {kMax, "66.542129333754749704054283660"},
      {kTiny, "-64.472382603833279152503760731"},
      {"1.0000000000000000000000000001", kTiny},
      {"0", kFail},
      {"0.00", kFail},
      {"-1", kFail},
  };
  for (const auto& c : cases) EXPECT_EQ(show(dec(c.text).ln()), c.expected) << c.text;
}

TEST(DecimalMath, ExpIsCorrectlyRoundedOverflowsOrVanishes) {
  // The overflow limit lies between 66.5, whose result still fits 29 digits, and 66.6, which
  // fails. On the other side, exp(-64.5) rounds to kTiny, while exp(-66) and anything lower become
  // kZero28 instead of failing. Other results use the finest scale that fits, for example 24
  // places for exp(10).
  const TextCase cases[] = {
      {"0", "1"},
      {"0.000", "1"},
      {"1", "2.7182818284590452353602874714"},
      {"-1", "0.3678794411714423215955237702"},
      {"0.5", "1.6487212707001281468486507878"},
      {"10", "22026.465794806716516957900645"},
      {"66", "46071866343312915426773184428"},
      {"66.5", "75959666021073336334634473276"},
      {"66.6", kFail},
      {"1000", kFail},
      {kMax, kFail},
      {"-64.5", kTiny},
      {"-66", kZero28},
      {"-1000", kZero28},
      {"-79228162514264337593543950335", kZero28},
  };
  for (const auto& c : cases) EXPECT_EQ(show(dec(c.text).exp()), c.expected) << c.text;
}

TEST(DecimalRounding, RoundDpInEveryMode) {
  struct Case {
    const char* value;
    unsigned digits;
    const char* half_away;
    const char* half_even;
    const char* toward_zero;
    const char* floor;
    const char* ceiling;
  };
  // Each row holds one input and the text expected from all five modes. round_dp never widens the
  // scale (1.5 at 3 places stays 1.5) and keeps trailing zeros inside it (1.2000 gives 1.20). A
  // zero result prints unsigned, so -0.001 at 2 places gives 0.00 in every mode but Floor, which
  // goes to -0.01. Worked: 1.2250 at 2 places is a tie; HalfEven gives 1.22 and HalfAwayFromZero
  // gives 1.23.
  const Case cases[] = {
      {"2.5", 0, "3", "2", "2", "2", "3"},
      {"-2.5", 0, "-3", "-2", "-2", "-3", "-2"},
      {"3.5", 0, "4", "4", "3", "3", "4"},
      {"2.51", 0, "3", "3", "2", "2", "3"},
      {"-2.49", 0, "-2", "-2", "-2", "-3", "-2"},
      {"-0.5", 0, "-1", "0", "0", "-1", "0"},
      {"0.9999999999999999999999999999", 0, "1", "1", "0", "0", "1"},
      {"1.2345", 2, "1.23", "1.23", "1.23", "1.23", "1.24"},
      {"1.2350", 2, "1.24", "1.24", "1.23", "1.23", "1.24"},
      {"1.2250", 2, "1.23", "1.22", "1.22", "1.22", "1.23"},
      {"1.2000", 2, "1.20", "1.20", "1.20", "1.20", "1.20"},
      {"-1.2000", 2, "-1.20", "-1.20", "-1.20", "-1.20", "-1.20"},
      {"-0.001", 2, "0.00", "0.00", "0.00", "-0.01", "0.00"},
      {"7.9228162514264337593543950335", 27, "7.922816251426433759354395034", "7.922816251426433759354395034",
       "7.922816251426433759354395033", "7.922816251426433759354395033", "7.922816251426433759354395034"},
      {kMax, 0, kMax, kMax, kMax, kMax, kMax},
      {"1.5", 3, "1.5", "1.5", "1.5", "1.5", "1.5"},
      {"-12.345", 3, "-12.345", "-12.345", "-12.345", "-12.345", "-12.345"},
  };
  for (const auto& c : cases) {
    Decimal v = dec(c.value);
    EXPECT_EQ(v.round_dp(c.digits, RoundingMode::HalfAwayFromZero).to_string(), c.half_away) << c.value;
    EXPECT_EQ(v.round_dp(c.digits, RoundingMode::HalfEven).to_string(), c.half_even) << c.value;
    EXPECT_EQ(v.round_dp(c.digits, RoundingMode::TowardZero).to_string(), c.toward_zero) << c.value;
    EXPECT_EQ(v.round_dp(c.digits, RoundingMode::Floor).to_string(), c.floor) << c.value;
    EXPECT_EQ(v.round_dp(c.digits, RoundingMode::Ceiling).to_string(), c.ceiling) << c.value;
  }
}

TEST(DecimalRounding, TruncFloorCeilGiveIntegers) {
  struct Case {
    const char* value;
    const char* trunc;
    const char* floor;
    const char* ceil;
  };
  // All three return scale 0, so 2.00 becomes 2, and -0.1 truncated or ceiled prints an unsigned
  // 0.
  const Case cases[] = {
      {"-2.7", "-2", "-3", "-2"}, {"2.7", "2", "2", "3"}, {"2.00", "2", "2", "2"},
      {"-0.1", "0", "-1", "0"},   {"5", "5", "5", "5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dec(c.value).trunc().to_string(), c.trunc) << c.value;
    EXPECT_EQ(dec(c.value).floor().to_string(), c.floor) << c.value;
    EXPECT_EQ(dec(c.value).ceil().to_string(), c.ceil) << c.value;
  }
}

TEST(DecimalConversion, ToI64TruncatesAndFailsOutsideTheRange) {
  // The fraction is dropped before the range check, so a value up to one unit beyond either int64
  // limit still succeeds when its integer part fits.
  const TextCase cases[] = {
      {"-2.7", "-2"},
      {"0.5", "0"},
      {"9223372036854775807", "9223372036854775807"},
      {"9223372036854775807.9", "9223372036854775807"},
      {"9223372036854775808", kFail},
      {"-9223372036854775808", "-9223372036854775808"},
      {"-9223372036854775808.9", "-9223372036854775808"},
      {"-9223372036854775809", kFail},
      {kMax, kFail},
  };
  for (const auto& c : cases) {
    std::optional<std::int64_t> v = dec(c.text).to_i64();
    EXPECT_EQ(v ? std::to_string(*v) : kFail, c.expected) << c.text;
  }
  // The int64 minimum has no positive int64 counterpart, so this checks that its magnitude
  // survives.
  EXPECT_EQ(Decimal::from_i64(std::numeric_limits<std::int64_t>::min()).to_string(), "-9223372036854775808");
  EXPECT_EQ(Decimal::from_i64(std::numeric_limits<std::int64_t>::max()).to_string(), "9223372036854775807");
  EXPECT_EQ(Decimal::from_i64(-5).to_string(), "-5");
}

TEST(DecimalConversion, ToF64IsTheNearestDouble) {
  struct Case {
    const char* text;
    double expected;
  };
  // The compiler rounds each literal to the nearest double.
  const Case cases[] = {
      {"0.1", 0.1},
      {"2.50", 2.5},
      {"-0.0000000000000000000000000001", -1e-28},
      {"0.3333333333333333333333333333", 0.3333333333333333333333333333},
      {"123456789012345678901234567.89", 123456789012345678901234567.89},
      {"9007199254740993", 9007199254740993.0},
      {kMax, 79228162514264337593543950335.0},
      {"0", 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(dec(c.text).to_f64(), c.expected) << c.text;
}

TEST(DecimalConversion, FromF64KeepsAboutSixteenDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  // Conversion yields a short decimal, not the written-out binary value: 0.1 + 0.2 gives 0.3 and
  // 1e15 + 0.3 loses its fraction. Small values round at 28 places, so 1.5e-28 reaches 2e-28. A
  // value that rounds to nothing gives 0 at scale 0, unlike the kZero28 from parsing. Magnitudes
  // of 2^96 and above, infinity and NaN fail, and -0.0 gives an unsigned 0.
  const Case cases[] = {
      {0.1, "0.1"},
      {0.92, "0.92"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.3333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {-2.5, "-2.5"},
      {123.456, "123.456"},
      {1e-7, "0.0000001"},
      {1e20, "100000000000000000000"},
      {1e15 + 0.3, "1000000000000000"},
      // Written out, a binary fraction ends in 5; each dropped 5 rounds up.
      {432.76763513798545, "432.7676351379855"},
      {0x1p95, "39614081257132168796771975168"},
      {1e-28, kTiny},
      {1.5e-28, "0.0000000000000000000000000002"},
      {5e-29, kTiny},
      {4e-29, "0"},
      {1e-300, "0"},
      {-0.0, "0"},
      {0x1p96, kFail},
      {-0x1p96, kFail},
      {std::numeric_limits<double>::infinity(), kFail},
      {std::numeric_limits<double>::quiet_NaN(), kFail},
  };
  for (const auto& c : cases) EXPECT_EQ(show(Decimal::from_f64(c.value)), c.expected) << c.value;
}

TEST(DecimalText, ScientificStringKeepsTrailingZerosOnlyBeforeANonzeroDigit) {
  // Zero at any scale prints 0e0, and kMax needs 28 mantissa places after the point.
  const TextCase cases[] = {
      {"1500", "1.500e3"}, {"1000", "1e3"},      {"0.05", "5e-2"}, {"5", "5e0"},
      {"1.0", "1e0"},      {"10.01", "1.001e1"}, {"0.10", "1e-1"}, {"-1.5", "-1.5e0"},
      {"0", "0e0"},        {"0.000", "0e0"},     {kTiny, "1e-28"}, {kMax, "7.9228162514264337593543950335e28"},
  };
  for (const auto& c : cases) EXPECT_EQ(dec(c.text).to_scientific_string(), c.expected) << c.text;
  // Rounding to 2 places gives 12345.68, and all seven of its digits appear in the mantissa.
  EXPECT_EQ(dec("12345.678").round_dp(2, RoundingMode::HalfEven).to_scientific_string(), "1.234568e4");
}

TEST(DecimalValue, ComparesValuesNotRepresentations) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // Both <=> and == compare numeric value, so 1.0 equals 1 and 0.000 equals -0, across the full
  // range, including both ends of kMax.
  const Case cases[] = {
      {"1.0", "1", 0},
      {"0.000", "-0", 0},
      {"-0.5", "0.25", -1},
      {"-2", "-1.5", -1},
      {"2", "1.9999999999999999999999999999", 1},
      {kTiny, "0", 1},
      {"7922816251426433759354395033.5", kMax, -1},
      {"-79228162514264337593543950335", kMax, -1},
  };
  for (const auto& c : cases) {
    auto order = dec(c.a) <=> dec(c.b);
    EXPECT_EQ(order < 0 ? -1 : (order > 0 ? 1 : 0), c.order) << c.a << " <=> " << c.b;
    EXPECT_EQ(dec(c.a) == dec(c.b), c.order == 0) << c.a << " == " << c.b;
  }
  // identical also compares the scale, so equal values with different trailing zeros differ here.
  EXPECT_FALSE(dec("1.0").identical(dec("1")));
  EXPECT_TRUE(dec("1.0").identical(dec("1.0")));
}

TEST(DecimalValue, PartsSignsAndIntegrality) {
  // from_parts takes a magnitude, a scale and a sign flag. A zero magnitude drops the sign but
  // keeps the scale, and a magnitude of 2^96 or a scale of 29 fails.
  EXPECT_EQ(show(Decimal::from_parts(0, 3, true)), "0.000");
  EXPECT_EQ(show(Decimal::from_parts(static_cast<sumlet::u128>(1) << 96, 0, false)), kFail);
  EXPECT_EQ(show(Decimal::from_parts(1, 29, false)), kFail);
  EXPECT_EQ(show(Decimal::from_parts(12345, 2, true)), "-123.45");
  // Negating zero leaves it unsigned, so is_negative stays false.
  EXPECT_EQ((-dec("0.00")).to_string(), "0.00");
  EXPECT_FALSE((-dec("0.00")).is_negative());
  EXPECT_EQ((-dec("2.5")).to_string(), "-2.5");
  EXPECT_EQ(dec("-2.5").abs().to_string(), "2.5");
  // is_integer looks at the value, so 2.00 counts while kTiny does not.
  EXPECT_TRUE(dec("2.00").is_integer());
  EXPECT_TRUE(dec("0").is_integer());
  EXPECT_FALSE(dec("2.01").is_integer());
  EXPECT_FALSE(dec(kTiny).is_integer());
}

}  // namespace

// SPDX-License-Identifier: MIT
#include "units/compound_units.h"

#include <gtest/gtest.h>

#include <memory>

#include "units/unit_catalogue.h"
#include "units/unit_converter.h"
#include "vocabulary/builtin_vocabulary.h"

namespace sumlet {
namespace {

// Decimal::parse returns an optional, and value() throws std::bad_optional_access on a malformed
// literal, so a typo in a test table fails loudly instead of yielding a default number.
Decimal dec(const char* text) { return Decimal::parse(text).value(); }

Value quantity(const char* number, const char* unit) { return Value().with_number(dec(number)).with_unit(unit); }

TEST(CompoundNames, FactorsRoundTripThroughTheName) {
  // Each case pairs a compound name with its factor list, and both directions are checked. A
  // negative power after the slash is written as a positive exponent, so "sec^2" in a denominator
  // is the factor {"sec", -2}.
  const std::pair<const char*, std::vector<UnitFactor>> cases[] = {
      {"km", {{"km", 1}}},
      {"km/hr", {{"km", 1}, {"hr", -1}}},
      {"kg*m/sec^2", {{"kg", 1}, {"m", 1}, {"sec", -2}}},
      {"USD/kg", {{"USD", 1}, {"kg", -1}}},
  };
  for (const auto& [name, factors] : cases) {
    EXPECT_EQ(unit_factors(name), factors) << name;
    // The name has to come back exactly as written, so factors with positive powers are joined
    // with "*" in their listed order, and "^1" is never written.
    EXPECT_EQ(compound_name(factors), name) << name;
  }
  // The numerator leads whatever the order of the factors.
  EXPECT_EQ(compound_name({{"sec", -1}, {"m", 1}}), "m/sec");
  // "m2" is a single unit name with its power as a suffix, not a list of factors.
  EXPECT_TRUE(is_compound_name("m/sec"));
  EXPECT_FALSE(is_compound_name("m2"));
}

TEST(CompoundNames, MergedFactorsAddPowersAndStayBounded) {
  // Powers of the same unit add up: sec -1 plus sec -1 gives sec -2.
  EXPECT_EQ(merged_factors({{"m", 1}, {"sec", -1}, {"sec", -1}}), (std::vector<UnitFactor>{{"m", 1}, {"sec", -2}}));
  // m to the 1 and m to the -1 cancel to power 0, and the factor is dropped. The result is an
  // empty list, not a failure.
  EXPECT_EQ(merged_factors({{"m", 1}, {"m", -1}}), std::vector<UnitFactor>{});
  // Five distinct factors give an empty optional, so fewer than five factors are allowed after
  // merging.
  EXPECT_FALSE(merged_factors({{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}}));
  EXPECT_FALSE(merged_factors({{"m", kMaxPower + 1}}));
}

// SetUp parses the builtin vocabulary and then lets add_units fill the shared unit manager and
// ratio converter. compounds_ holds the same shared pointers, so it sees those units even though
// it is built before SetUp runs. It must stay declared after units_ and ratios_, because members
// are initialised in declaration order.
class CompoundConverterTest : public testing::Test {
 protected:
  void SetUp() override {
    localizer_.parse_builtin(builtin_vocabulary());
    add_units(localizer_, *units_, *ratios_);
    // With USD at 1 and EUR at 0.8, 10 USD/kgram becomes 10 * 0.8 / 1000 = 0.008 EUR/gram.
    rates_.fill({{"USD", dec("1")}, {"EUR", dec("0.8")}});
  }

  // Renders a result as "none" for no conversion, "error" for an error value, or the number text
  // followed by the unit when one is set.
  std::string shown(const std::optional<Value>& value) const {
    if (!value) return "none";
    if (value->has_error()) return "error";
    std::string text = value->number()->to_string();
    if (const std::string* unit = value->text(AttrKey::unit)) text += " " + *unit;
    return text;
  }

  Localizer localizer_;
  std::shared_ptr<UnitManager> units_ = std::make_shared<UnitManager>();
  std::shared_ptr<RatioValueConverter> ratios_ = std::make_shared<RatioValueConverter>();
  CompoundConverter compounds_{ratios_, units_};
  RateTable rates_;
};

// 36 km/hr is 36000 m over 3600 sec, which is 10 m/sec. A knot gives 1852 m/hr. Plain units and
// differing dimensions give no result.
TEST_F(CompoundConverterTest, ConvertsBetweenEqualOrInverseDimensions) {
  const struct {
    Value value;
    const char* target;
    const char* expected;
  } cases[] = {
      {quantity("36", "km/hr"), "m/sec", "10"},
      {quantity("1", "knot"), "m/hr", "1852.000"},
      {quantity("10", "USD/kgram"), "EUR/gram", "0.008"},
      {quantity("25", "mile/gallon"), "l100km", "9.408583"},
      {quantity("1", "km/hr"), "kgram/sec", "none"},  // other dimensions
      {quantity("1", "km"), "m", "none"},             // plain units are the ratio table's
      {quantity("1", "celsius/hr"), "fahrenheit/hr", "none"},
  };
  for (const auto& c : cases) {
    std::optional<Value> converted = compounds_.convert(c.value, InternedText(c.target), rates_);
    std::string text = shown(converted);
    // The unit is cut off so that only the number is compared.
    if (converted && !converted->has_error()) text = text.substr(0, text.find(' '));
    // Only a prefix as long as the expected text is compared, so "1852.000" still matches when
    // more digits follow. An "error" result matches none of the expected strings.
    EXPECT_EQ(text.substr(0, std::string(c.expected).size()), c.expected) << *c.value.text(AttrKey::unit);
  }
}

// 3 m * 4 cm is shown in the right operand's unit: 300 cm * 4 cm = 1200 cm2. 1 Gbyte / 10 Mbit/sec
// is 8000 Mbit / 10 = 800 sec. A quotient whose units cancel, as km / km or acre / ft2, is a bare
// number.
TEST_F(CompoundConverterTest, CombinesIntoTheRightOperandsUnits) {
  const struct {
    Value left;
    bool divide;
    Value right;
    const char* expected;
  } cases[] = {
      {quantity("12", "ft"), false, quantity("10", "ft"), "120 ft2"},
      {quantity("6", "m2"), false, quantity("0.5", "m"), "3.0 m3"},
      {quantity("3", "m"), false, quantity("4", "cm"), "1200 cm2"},
      {quantity("120", "km"), true, quantity("1.5", "hr"), "80 km/hr"},
      {quantity("60", "km/hr"), false, quantity("30", "min"), "30 km"},
      {quantity("1", "Gbyte"), true, quantity("10", "Mbit/sec"), "800 sec"},
      {quantity("10", "km"), true, quantity("2", "km"), "5"},
      {quantity("100", "km"), true, quantity("8", "litre"), "12.5 km/litre"},  // a volume is not merged with a length
      {quantity("1", "acre"), true, quantity("1", "ft2"), "43560"},            // but cancels with an area
      {quantity("5", "kgram"), false, quantity("3", "USD/kgram"), "15 USD"},
      {quantity("2", "hr"), false, quantity("30", "knot"), "111.120 km"},
      {quantity("20", "celsius"), false, quantity("2", "kgram"), "none"},
      {quantity("5", "%"), false, quantity("2", "m"), "none"},
      // Shown as people say them: a speed in the hour, a power's hours in watt-hours.
      {quantity("6", "km"), true, quantity("30", "min"), "12.0 km/hr"},
      {quantity("3", "hr"), false, quantity("2", "kwatt"), "6 kWh"},
      {quantity("2", "kwatt"), false, quantity("30", "sec"), "60000 joule"},
  };
  // quotient and product both return an optional, and "none" means the units do not combine, as
  // with celsius or %.
  for (const auto& c : cases) {
    const std::optional<Value> combined =
        c.divide ? compounds_.quotient(c.left, c.right, rates_) : compounds_.product(c.left, c.right, rates_);
    EXPECT_EQ(shown(combined), c.expected)
        << *c.left.text(AttrKey::unit) << (c.divide ? " / " : " * ") << *c.right.text(AttrKey::unit);
  }
}

// Derived dimensions are written as powers of base keys, and energy is itself one of those keys
// here. For example, power is energy to the 1 times time to the -1.
TEST(Dimensions, DerivedOnesArePowersOfTheBaseOnes) {
  const std::pair<Dimension, DimensionPowers> cases[] = {
      {Dimension::length, {{"length", 1}}},
      {Dimension::volume, {{"length", 3}}},
      {Dimension::speed, {{"length", 1}, {"time", -1}}},
      {Dimension::power, {{"energy", 1}, {"time", -1}}},
      {Dimension::fuel_economy, {{"length", -2}}},
  };
  for (const auto& [dimension, powers] : cases) EXPECT_EQ(dimension_powers(dimension), powers);
}

// The catalogue registers each unit in the dimension table. m3 maps to the powers of volume, while
// ft3 has no entry of its own and is known only as the cube of ft.
TEST_F(CompoundConverterTest, TheCatalogueFillsTheDimensionTable) {
  const DimensionTable& table = units_->dimensions();
  EXPECT_EQ(*table.powers_of_base("m3"), dimension_powers(Dimension::volume));
  EXPECT_EQ(table.powers_of_base("ft3"), nullptr);  // a cube, not a base
  EXPECT_EQ(table.powered_length("ft3")->length, "ft");
  EXPECT_EQ(table.powered_name("km", 2), "km2");
  // Because Ym takes no powered name, asking for its cube gives nullopt.
  EXPECT_EQ(table.powered_name("Ym", 3), std::nullopt);  // its ratio overflowed: a base of its own
  // sec is not a length, so it has no squared name.
  EXPECT_EQ(table.powered_name("sec", 2), std::nullopt);
}

// The display form is built from each factor's own format: a power of 2 becomes the superscript
// two U+00B2, a product is joined with the middle dot U+00B7, and any unknown factor makes the
// whole result nullopt.
TEST_F(CompoundConverterTest, FormatsFromTheFactorsFormats) {
  EXPECT_EQ(compound_format(*units_, "km/hr"), "km/h");
  EXPECT_EQ(compound_format(*units_, "m/sec^2"), "m/s\u00B2");
  EXPECT_EQ(compound_format(*units_, "kgram*m"), "kg\u00B7m");
  EXPECT_EQ(compound_format(*units_, "nothing/sec"), std::nullopt);
}

}  // namespace
}  // namespace sumlet

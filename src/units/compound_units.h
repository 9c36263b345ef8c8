// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/ratio_value_converter.h"
#include "units/unit_manager.h"
#include "units/value_converter.h"

namespace sumlet {

// One unit of a compound raised to a power: "hr" to -1 in "km/hr".
struct UnitFactor {
  std::string unit;
  int power;

  friend bool operator==(const UnitFactor&, const UnitFactor&) = default;
};

// Compound units are named by their factors: registered unit names joined by
// "*" in the numerator and led by "/" in the denominator, a power other than
// 1 written "^n": "km/hr", "USD/kg", "kg*m/sec^2". Registered names hold none
// of these characters, so any name that does is a compound.
bool is_compound_name(std::string_view name);
// The factors of a compound name in written order; one factor for a plain name.
std::vector<UnitFactor> unit_factors(std::string_view name);
// The name of the factors: the numerator's in order, then the denominator's.
// Empty without factors.
std::string compound_name(const std::vector<UnitFactor>& factors);
// The factors with the powers of each unit added up, in order of first
// appearance, without those whose powers cancel; none for a compound beyond
// what any quantity needs (kMaxFactors units, powers up to kMaxPower), so that
// no line can name units without end.
inline constexpr std::size_t kMaxFactors = 4;
inline constexpr int kMaxPower = 9;
std::optional<std::vector<UnitFactor>> merged_factors(const std::vector<UnitFactor>& factors);
// A unit's root of a degree by the algebra of its factors, a name ending in 2
// or 3 taken as a square or cube ("m2" and 2 give "m", "m2/s^2" gives "m/s");
// none where a power does not divide.
std::optional<std::string> unit_root(std::string_view unit, int degree);

// The format a compound shows with, built from its factors' formats: "km/h",
// "$%@/kg" where the first factor is written around its amount. None when a
// factor has no format.
std::optional<std::string> compound_format(const UnitManager& units, std::string_view name);

// Products and quotients of the catalogue's units as values of their own.
// Every unit reaches a product of powers of base dimensions (length, mass,
// time, data, angle, energy, currency) through the ratio table, a compound
// base ("knot" is 1.852 km/hr) or the run's currency rates (a currency
// without a rate is a dimension of its own); two units of the same
// dimensions convert by the ratio of their reaches. What a base unit
// measures, which units are squares and cubes of lengths ("ft3" is ft to 3)
// and which results are shown in another unit come from the catalogue's
// `DimensionTable`, never from a unit's name. Temperatures and percentages
// have no dimensions here.
class CompoundConverter final : public ValueConverter {
 public:
  CompoundConverter(std::shared_ptr<const RatioValueConverter> ratios, std::shared_ptr<const UnitManager> units);

  // Between units of equal dimensions, or of inverse ones, such as fuel
  // economy and fuel use ("mpg" and "L/100km"). Answers nothing for two plain
  // units, which the ratio table serves.
  std::optional<Value> convert(const Value& value, InternedText target, const RateTable& rates) const override;

  // The product and the quotient of two quantities: factors of one dimension merge
  // into the right operand's unit where it has one ("12 ft x 10 ft" is 120
  // ft2, "60 km/hr x 30 min" is 30 km), cancelling where their powers add to
  // zero; a quotient of equal dimensions is a plain number. None where a
  // factor has no dimensions.
  std::optional<Value> product(const Value& left, const Value& right, const RateTable& rates) const;
  std::optional<Value> quotient(const Value& left, const Value& right, const RateTable& rates) const;
  // Whether the unit is money, with a rate or without one yet.
  bool is_currency(std::string_view unit) const { return units_->is_currency(unit); }

  // The unit raised to numerator / denominator, by the algebra of its factors and the catalogue's squares and
  // cubes:
  // "m" squared is "m2", "m2" to 1/2 is "m", "km/hr" to -1 is "hr/km"; empty
  // when every power cancels. None where a power does not divide, or passes
  // kMaxPower.
  std::optional<std::string> raised(std::string_view unit, int numerator, int denominator) const;

 private:
  struct Reach;
  struct Term;
  // How far a unit reaches towards the base dimensions; false where it has none.
  bool reach(std::string_view unit, int power, const RateTable& rates, Reach& out, int depth) const;
  // The unit as terms of one dimension each, with the factor pulled out of any
  // term that spans several dimensions ("knot" becomes 1.852 km and hr^-1).
  bool terms(std::string_view unit, int power, const RateTable& rates, Reach& factor, std::vector<Term>& out,
             bool from_right, int depth) const;
  // The name of a length's square or cube ("ft2") where the catalogue has one.
  std::optional<std::string> powered_name(const std::string& unit, int power) const;

  enum class Operation { product, quotient };
  std::optional<Value> combine(const Value& left, const Value& right, Operation operation,
                               const RateTable& rates) const;
  // The steps of combining, in order. Terms of one dimension merge into one
  // unit of the result each; what that takes multiplies the factor. No unit
  // where a group's power fits none of its units.
  enum class Merged { done, no_unit, overflow };
  static Merged merge_terms(const std::vector<Term>& all, Reach& factor, std::vector<UnitFactor>& units);
  // A length to the power 2 or 3 becomes the catalogue's square or cube.
  void name_powered_lengths(std::vector<UnitFactor>& units) const;
  // The operands' numbers combined and scaled by the factor; none on overflow.
  static std::optional<Decimal> combined_number(const Decimal& a, const Decimal& b, Operation operation,
                                                const Reach& factor);
  // The result in the unit the catalogue shows it in, where it names one.
  std::optional<Value> shown_as_said(const Value& value, const std::vector<UnitFactor>& units, Operation operation,
                                     const std::string& left_unit, const std::string& right_unit,
                                     const RateTable& rates) const;

  std::shared_ptr<const RatioValueConverter> ratios_;
  std::shared_ptr<const UnitManager> units_;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "units/ratio_value_converter.h"

namespace sumlet {

namespace {

// A step that fails on overflow or division gives an error value rather than nullopt, because the
// units did match. Otherwise the value keeps its other attributes, takes the new number and gains
// the target unit.
Value with_number_in(Value value, std::optional<Decimal> number, InternedText unit) {
  if (!number) return Value::with_error();
  value.set(AttrKey::number, *number);
  value.add_unit(unit);
  return value;
}

// n units in base units.
std::optional<Decimal> to_base_units(const Decimal& n, const RatioValueConverter::Ratio& r) {
  // This multiplies before it divides: 180 degrees with factor π and divisor 180 gives 180 × π,
  // then / 180. A ratio that does not divide skips the second step.
  std::optional<Decimal> product = n.checked_mul(r.factor);
  if (!r.divides || !product) return product;
  return product->checked_div(r.divisor);
}

// n base units in units.
std::optional<Decimal> from_base_units(const Decimal& n, const RatioValueConverter::Ratio& r) {
  // This is the inverse, n × divisor / factor: π radians in degrees is π × 180 / π = 180. A plain
  // ratio is just n / factor.
  if (!r.divides) return n.checked_div(r.factor);
  std::optional<Decimal> product = n.checked_mul(r.divisor);
  return product ? product->checked_div(r.factor) : std::nullopt;
}

}  // namespace

void RatioValueConverter::set_ratio(std::string_view unit, std::string_view base, const Decimal& ratio) {
  // Ratio{ratio} keeps divisor 1 and divides false. operator[] creates the unit's inner map on its
  // first ratio.
  ratios_[InternedText(unit)].insert_or_assign(InternedText(base), Ratio{ratio});
}

void RatioValueConverter::set_ratio(std::string_view unit, std::string_view base, const Decimal& factor,
                                    const Decimal& divisor) {
  // Passing a divisor of 1 stores the same Ratio as the one-argument overload, since divides
  // compares against 1.
  ratios_[InternedText(unit)].insert_or_assign(InternedText(base),
                                               Ratio{factor, divisor, divisor != Decimal::from_i64(1)});
}

const RatioValueConverter::Ratio* RatioValueConverter::ratio(InternedText unit, InternedText base) const {
  auto outer = ratios_.find(unit);
  if (outer == ratios_.end()) return nullptr;
  auto inner = outer->second.find(base);
  return inner == outer->second.end() ? nullptr : &inner->second;
}

std::optional<RatioValueConverter::ToBase> RatioValueConverter::to_base(InternedText unit) const {
  auto outer = ratios_.find(unit);
  if (outer == ratios_.end() || outer->second.empty()) return std::nullopt;
  // This takes the first entry of the unit's inner map.
  const auto& [base, r] = *outer->second.begin();
  return ToBase{base, &r};
}

std::optional<Value> RatioValueConverter::convert(const Value& value, InternedText target, const RateTable&) const {
  std::optional<Decimal> n = value.number();
  const InternedText* unit = value.name(AttrKey::unit);
  if (!n || unit == nullptr) return std::nullopt;
  // The order is the stored ratio from unit to target, then the target's ratio to the unit,
  // inverted.
  if (const Ratio* r = ratio(*unit, target)) return with_number_in(value, to_base_units(*n, *r), target);
  if (const Ratio* r = ratio(target, *unit)) return with_number_in(value, from_base_units(*n, *r), target);
  // With neither, the result is in the unit's own base, not the target. The rate table is unused
  // here.
  std::optional<ToBase> step = to_base(*unit);
  if (!step) return std::nullopt;
  return with_number_in(value, to_base_units(*n, *step->ratio), step->base);
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "units/ratio_value_converter.h"

namespace sumlet {

namespace {

Value with_number_in(Value value, std::optional<Decimal> number, InternedText unit) {
  if (!number) return Value::with_error();
  value.set(AttrKey::number, *number);
  value.add_unit(unit);
  return value;
}

}  // namespace

void RatioValueConverter::set_ratio(std::string_view unit, std::string_view base, const Decimal& ratio) {
  ratios_[InternedText(unit)].insert_or_assign(InternedText(base), ratio);
}

const Decimal* RatioValueConverter::ratio(InternedText unit, InternedText base) const {
  auto outer = ratios_.find(unit);
  if (outer == ratios_.end()) return nullptr;
  auto inner = outer->second.find(base);
  return inner == outer->second.end() ? nullptr : &inner->second;
}

std::optional<Value> RatioValueConverter::convert(const Value& value, InternedText target, const DataContext&) const {
  std::optional<Decimal> n = value.number();
  const InternedText* unit = value.name(AttrKey::unit);
  if (!n || unit == nullptr) return std::nullopt;
  if (const Decimal* r = ratio(*unit, target)) return with_number_in(value, n->checked_mul(*r), target);
  if (const Decimal* r = ratio(target, *unit)) return with_number_in(value, n->checked_div(*r), target);
  auto outer = ratios_.find(*unit);
  if (outer == ratios_.end() || outer->second.empty()) return std::nullopt;
  const auto& [base, r] = *outer->second.begin();
  return with_number_in(value, n->checked_mul(r), base);
}

}  // namespace sumlet

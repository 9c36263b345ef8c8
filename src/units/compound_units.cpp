// SPDX-License-Identifier: MIT
#include "units/compound_units.h"

#include <algorithm>
#include <charconv>

namespace sumlet {

namespace {

// Deep enough for a unit defined through a compound of units defined through
// their bases; a cycle in the table would stop here.
constexpr int kMaxDepth = 8;
// The dimension of every currency: they convert into each other through the run's rates.
constexpr std::string_view kCurrencyDimension = "\u00A4";

const Decimal& one() {
  static const Decimal value = Decimal::from_i64(1);
  return value;
}

bool is_one(const Decimal& d) { return d == one(); }

std::string_view superscript(int power) {
  switch (power) {
    case 2:
      return "\u00B2";
    case 3:
      return "\u00B3";
    default:
      return {};
  }
}

// The format of one factor standing after the first: a template's amount left out ("$%@" gives "$").
std::string bare_format(std::string_view format) {
  std::string out;
  for (std::size_t at = 0; at < format.size();) {
    if (format.substr(at, 2) == "%@") {
      at += 2;
      continue;
    }
    out.push_back(format[at++]);
  }
  const auto first = out.find_first_not_of(' ');
  const auto last = out.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

}  // namespace

bool is_compound_name(std::string_view name) { return name.find_first_of("*/^") != std::string_view::npos; }

std::vector<UnitFactor> unit_factors(std::string_view name) {
  std::vector<UnitFactor> factors;
  int sign = 1;
  for (std::size_t at = 0; at <= name.size();) {
    std::size_t end = name.find_first_of("*/", at);
    if (end == std::string_view::npos) end = name.size();
    std::string_view piece = name.substr(at, end - at);
    int power = 1;
    if (std::size_t caret = piece.find('^'); caret != std::string_view::npos) {
      std::string_view digits = piece.substr(caret + 1);
      if (std::from_chars(digits.data(), digits.data() + digits.size(), power).ec != std::errc()) power = 1;
      piece = piece.substr(0, caret);
    }
    if (!piece.empty()) factors.push_back(UnitFactor{std::string(piece), sign * power});
    if (end == name.size()) break;
    sign = name[end] == '/' ? -1 : 1;
    at = end + 1;
  }
  return factors;
}

std::string compound_name(const std::vector<UnitFactor>& factors) {
  std::string name;
  auto append = [&name](const UnitFactor& factor, int power) {
    name += factor.unit;
    if (power != 1) name += "^" + std::to_string(power);
  };
  for (const UnitFactor& factor : factors) {
    if (factor.power <= 0) continue;
    if (!name.empty()) name += "*";
    append(factor, factor.power);
  }
  for (const UnitFactor& factor : factors) {
    if (factor.power >= 0) continue;
    name += "/";
    append(factor, -factor.power);
  }
  return name;
}

std::optional<std::vector<UnitFactor>> merged_factors(const std::vector<UnitFactor>& factors) {
  std::vector<UnitFactor> merged;
  for (const UnitFactor& factor : factors) {
    auto same = std::find_if(merged.begin(), merged.end(), [&](const UnitFactor& f) { return f.unit == factor.unit; });
    if (same == merged.end()) {
      merged.push_back(factor);
    } else {
      same->power += factor.power;
    }
  }
  std::erase_if(merged, [](const UnitFactor& f) { return f.power == 0; });
  if (merged.size() > kMaxFactors) return std::nullopt;
  for (const UnitFactor& f : merged) {
    if (f.power > kMaxPower || f.power < -kMaxPower) return std::nullopt;
  }
  return merged;
}

std::optional<std::string> unit_root(std::string_view unit, int degree) {
  if (degree <= 0) return std::nullopt;
  std::vector<UnitFactor> factors;
  for (UnitFactor factor : unit_factors(unit)) {
    const char last = factor.unit.empty() ? '\0' : factor.unit.back();
    const bool powered = factor.unit.size() > 1 && (last == '2' || last == '3') &&
                         !(factor.unit[factor.unit.size() - 2] >= '0' && factor.unit[factor.unit.size() - 2] <= '9');
    const int exponent = powered ? factor.power * (last - '0') : factor.power;
    if (exponent % degree != 0) return std::nullopt;
    if (powered) factor.unit.pop_back();
    factor.power = exponent / degree;
    factors.push_back(std::move(factor));
  }
  std::optional<std::vector<UnitFactor>> merged = merged_factors(factors);
  if (!merged) return std::nullopt;
  for (UnitFactor& factor : *merged) {
    const int magnitude = factor.power < 0 ? -factor.power : factor.power;
    if (magnitude == 2 || magnitude == 3) {
      factor.unit += static_cast<char>('0' + magnitude);
      factor.power = factor.power < 0 ? -1 : 1;
    }
  }
  return compound_name(*merged);
}

std::optional<std::string> compound_format(const UnitManager& units, std::string_view name) {
  std::string numerator;
  std::string denominator;
  bool first = true;
  for (const UnitFactor& factor : unit_factors(name)) {
    const Unit* unit = units.find(factor.unit);
    if (unit == nullptr) return std::nullopt;
    const int power = factor.power < 0 ? -factor.power : factor.power;
    std::string text;
    // Only the leading factor keeps its amount's place: "$%@/kg".
    if (factor.power > 0 && first && unit->format.find("%@") != std::string::npos) {
      text = unit->format;
    } else {
      text = bare_format(unit->format);
    }
    if (power != 1) text += superscript(power).empty() ? "^" + std::to_string(power) : std::string(superscript(power));
    if (factor.power > 0) {
      if (!first) numerator += "\u00B7";
      numerator += text;
      first = false;
    } else {
      denominator += "/" + text;
    }
  }
  return numerator + denominator;
}

// num / den base units in one unit, and the powers of the base dimensions.
struct CompoundConverter::Reach {
  Decimal num = one();
  Decimal den = one();
  DimensionPowers dims;

  // Multiplies by (factor / divisor) to the power; false on overflow.
  bool scale(const Decimal& factor, const Decimal& divisor, int power) {
    const Decimal& up = power > 0 ? factor : divisor;
    const Decimal& down = power > 0 ? divisor : factor;
    for (int i = power < 0 ? -power : power; i > 0; --i) {
      if (!is_one(up)) {
        std::optional<Decimal> n = num.checked_mul(up);
        if (!n) return false;
        num = *n;
      }
      if (!is_one(down)) {
        std::optional<Decimal> d = den.checked_mul(down);
        if (!d) return false;
        den = *d;
      }
    }
    return true;
  }
  bool scale(const Reach& other, int power) { return scale(other.num, other.den, power); }

  void add_dim(std::string_view dimension, int power) { add_dimension_power(dims, dimension, power); }

  DimensionPowers sorted_dims(int sign) const {
    DimensionPowers sorted = dims;
    for (auto& dim : sorted) dim.second *= sign;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
};

// A unit of one dimension within a product: its power there and its reach for one of it.
struct CompoundConverter::Term {
  std::string unit;
  int power;
  std::string dimension;
  int dimension_power;  // 3 for the litre, a length cubed
  Reach reach;
  bool from_right;
};

CompoundConverter::CompoundConverter(std::shared_ptr<const RatioValueConverter> ratios,
                                     std::shared_ptr<const UnitManager> units)
    : ratios_(std::move(ratios)), units_(std::move(units)) {}

std::optional<std::string> CompoundConverter::powered_name(const std::string& unit, int power) const {
  return units_->dimensions().powered_name(unit, power);
}

std::optional<std::string> CompoundConverter::raised(std::string_view unit, int numerator, int denominator) const {
  if (denominator <= 0 || numerator > kMaxPower || numerator < -kMaxPower) return std::nullopt;
  std::vector<UnitFactor> factors;
  for (UnitFactor factor : unit_factors(unit)) {
    // The catalogue's squares and cubes are powers of their length: the root of m2 is m.
    if (const PoweredLength* powered = units_->dimensions().powered_length(factor.unit)) {
      factor.unit = powered->length;
      factor.power *= powered->power;
    }
    const int power = factor.power * numerator;
    if (power % denominator != 0) return std::nullopt;
    factor.power = power / denominator;
    factors.push_back(std::move(factor));
  }
  std::optional<std::vector<UnitFactor>> merged = merged_factors(factors);
  if (!merged) return std::nullopt;
  for (UnitFactor& factor : *merged) {
    const int magnitude = factor.power < 0 ? -factor.power : factor.power;
    if (std::optional<std::string> powered = powered_name(factor.unit, magnitude)) {
      factor.unit = *powered;
      factor.power = factor.power < 0 ? -1 : 1;
    }
  }
  return compound_name(*merged);
}

bool CompoundConverter::reach(std::string_view unit, int power, const RateTable& rates, Reach& out, int depth) const {
  if (depth > kMaxDepth) return false;
  if (is_compound_name(unit)) {
    for (const UnitFactor& factor : unit_factors(unit)) {
      if (!reach(factor.unit, factor.power * power, rates, out, depth + 1)) return false;
    }
    return true;
  }
  if (std::optional<RatioValueConverter::ToBase> step = ratios_->to_base(InternedText(unit))) {
    const std::string& base = step->base.str();
    if (base == unit) {
      // A base measures its dimension; one that measures none (a form whose ratio overflowed) is its own.
      if (const DimensionPowers* dimensions = units_->dimensions().powers_of_base(base)) {
        for (const auto& [dimension, dimension_power] : *dimensions) out.add_dim(dimension, power * dimension_power);
      } else {
        out.add_dim(base, power);
      }
      return true;
    }
    if (!out.scale(step->ratio->factor, step->ratio->divisor, power)) return false;
    return reach(base, power, rates, out, depth + 1);
  }
  // A currency: one of it is 1 / rate of the rates' common base. Before its
  // rate arrives it is a dimension of its own: prices per unit and their
  // totals work within it, and it converts into no other currency.
  std::optional<Decimal> rate = rates.rate(unit);
  if (!rate && units_->is_currency(unit)) {
    rates.note_missing();
    out.add_dim(unit, power);
    return true;
  }
  if (!rate || rate->is_zero() || rate->is_negative()) return false;
  if (!out.scale(one(), *rate, power)) return false;
  out.add_dim(kCurrencyDimension, power);
  return true;
}

bool CompoundConverter::terms(std::string_view unit, int power, const RateTable& rates, Reach& factor,
                              std::vector<Term>& out, bool from_right, int depth) const {
  if (depth > kMaxDepth) return false;
  if (is_compound_name(unit)) {
    for (const UnitFactor& part : unit_factors(unit)) {
      if (!terms(part.unit, part.power * power, rates, factor, out, from_right, depth + 1)) return false;
    }
    return true;
  }
  const std::string name(unit);
  if (const PoweredLength* powered = units_->dimensions().powered_length(name)) {
    return terms(powered->length, power * powered->power, rates, factor, out, from_right, depth);
  }
  Reach one_unit;
  if (!reach(name, 1, rates, one_unit, depth + 1)) return false;
  std::optional<RatioValueConverter::ToBase> step = ratios_->to_base(InternedText(name));
  // Fuel use is litres per km, not the area its dimensions add up to: times a distance it is litres.
  const bool defined_by_compound = step && step->base.str() != name && is_compound_name(step->base.str());
  if (one_unit.dims.size() == 1 && !defined_by_compound) {
    auto [dimension, dimension_power] = one_unit.dims.front();
    out.push_back(Term{name, power, dimension, dimension_power, std::move(one_unit), from_right});
    return true;
  }
  // A unit of several dimensions is taken apart into the compound it is defined by.
  if (!step || step->base.str() == name) return false;
  if (!factor.scale(step->ratio->factor, step->ratio->divisor, power)) return false;
  return terms(step->base.str(), power, rates, factor, out, from_right, depth + 1);
}

std::optional<Value> CompoundConverter::convert(const Value& value, InternedText target, const RateTable& rates) const {
  std::optional<Decimal> n = value.number();
  const InternedText* unit = value.name(AttrKey::unit);
  if (!n || unit == nullptr) return std::nullopt;
  auto reaches_a_compound = [this](InternedText name) {
    if (is_compound_name(name.str())) return true;
    std::optional<RatioValueConverter::ToBase> step = ratios_->to_base(name);
    return step && is_compound_name(step->base.str());
  };
  if (!reaches_a_compound(*unit) && !reaches_a_compound(target)) return std::nullopt;
  Reach source;
  Reach into;
  if (!reach(unit->str(), 1, rates, source, 0) || !reach(target.str(), 1, rates, into, 0)) return std::nullopt;
  if (source.dims.empty()) return std::nullopt;
  Reach ratio;  // the number of targets in one source unit, or in the inverse
  std::optional<Decimal> result;
  if (source.sorted_dims(1) == into.sorted_dims(1)) {
    if (!ratio.scale(source, 1) || !ratio.scale(into, -1)) return Value::with_error();
    std::optional<Decimal> scaled = is_one(ratio.num) ? *n : n->checked_mul(ratio.num);
    result = scaled && !is_one(ratio.den) ? scaled->checked_div(ratio.den) : scaled;
  } else if (source.sorted_dims(1) == into.sorted_dims(-1)) {
    // Inverse dimensions: target x its reach = 1 / (source x its reach).
    if (!ratio.scale(source, 1) || !ratio.scale(into, 1)) return Value::with_error();
    std::optional<Decimal> divisor = n->checked_mul(ratio.num);
    result = divisor ? ratio.den.checked_div(*divisor) : std::nullopt;
  } else {
    return std::nullopt;
  }
  if (!result) return Value::with_error();
  Value converted = value;
  converted.set(AttrKey::number, *result);
  converted.add_unit(target);
  return converted;
}

std::optional<Value> CompoundConverter::product(const Value& left, const Value& right, const RateTable& rates) const {
  return combine(left, right, Operation::product, rates);
}

std::optional<Value> CompoundConverter::quotient(const Value& left, const Value& right, const RateTable& rates) const {
  return combine(left, right, Operation::quotient, rates);
}

CompoundConverter::Merged CompoundConverter::merge_terms(const std::vector<Term>& all, Reach& factor,
                                                         std::vector<UnitFactor>& units) {
  std::vector<bool> done(all.size(), false);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (done[i]) continue;
    const std::string& dimension = all[i].dimension;
    int dimension_total = 0;
    for (const Term& term : all) {
      if (term.dimension == dimension) dimension_total += term.power * term.dimension_power;
    }
    // Lengths and areas merge (acre / ft is a length); a volume of its own
    // merges only with volumes (km / L stays fuel economy) or where the
    // dimension cancels whole (L / cm3 is a number).
    auto in_group = [&](const Term& term) {
      if (term.dimension != dimension) return false;
      return dimension_total == 0 || term.dimension_power == all[i].dimension_power ||
             (term.dimension_power < 3 && all[i].dimension_power < 3);
    };
    // The group's total power, and the unit it is given in: the right
    // operand's, as in every operation, else the left's.
    int group_total = 0;
    for (std::size_t j = i; j < all.size(); ++j) {
      if (!done[j] && in_group(all[j])) group_total += all[j].power * all[j].dimension_power;
    }
    int total = 0;
    const Term* into = nullptr;
    std::vector<std::pair<const Term*, int>> powers;  // each unit's powers added up
    for (std::size_t j = i; j < all.size(); ++j) {
      if (done[j] || !in_group(all[j])) continue;
      done[j] = true;
      total += all[j].power * all[j].dimension_power;
      // Only a unit whose power divides the total can hold it: acre / ft is in ft.
      const bool fits = group_total % all[j].dimension_power == 0;
      if (fits && (into == nullptr || (all[j].from_right && !into->from_right))) into = &all[j];
      auto same = std::find_if(powers.begin(), powers.end(),
                               [&](const auto& entry) { return entry.first->unit == all[j].unit; });
      if (same == powers.end()) {
        powers.emplace_back(&all[j], all[j].power);
      } else {
        same->second += all[j].power;
      }
    }
    if (total != 0) {
      if (into == nullptr) return Merged::no_unit;
      // The target unit's power in the result is taken out of its share of the ratio.
      const int power = total / into->dimension_power;
      for (auto& [term, sum] : powers) {
        if (term->unit == into->unit) sum -= power;
      }
      units.push_back(UnitFactor{into->unit, power});
    }
    for (const auto& [term, sum] : powers) {
      if (sum != 0 && !factor.scale(term->reach, sum)) return Merged::overflow;
    }
  }
  return Merged::done;
}

void CompoundConverter::name_powered_lengths(std::vector<UnitFactor>& units) const {
  for (UnitFactor& unit : units) {
    const int magnitude = unit.power < 0 ? -unit.power : unit.power;
    if (std::optional<std::string> powered = powered_name(unit.unit, magnitude)) {
      unit.unit = *powered;
      unit.power = unit.power < 0 ? -1 : 1;
    }
  }
}

std::optional<Decimal> CompoundConverter::combined_number(const Decimal& a, const Decimal& b, Operation operation,
                                                          const Reach& factor) {
  // Multiplied out first, divided once.
  const bool quotient = operation == Operation::quotient;
  std::optional<Decimal> top = quotient ? a : a.checked_mul(b);
  if (top && !is_one(factor.num)) top = top->checked_mul(factor.num);
  std::optional<Decimal> bottom = quotient ? b : one();
  if (!is_one(factor.den)) bottom = bottom->checked_mul(factor.den);
  if (!top || !bottom) return std::nullopt;
  return quotient || !is_one(factor.den) ? top->checked_div(*bottom) : top;
}

std::optional<Value> CompoundConverter::shown_as_said(const Value& value, const std::vector<UnitFactor>& units,
                                                      Operation operation, const std::string& left_unit,
                                                      const std::string& right_unit, const RateTable& rates) const {
  const DimensionTable& dimensions = units_->dimensions();
  if (units.size() == 2 && units[0].power == 1 && units[1].power == -1) {
    if (std::optional<std::string_view> speed = dimensions.quotient_shown_in(units[0].unit, units[1].unit)) {
      if (std::optional<Value> shown = convert(value, InternedText(*speed), rates)) return shown;
    }
  }
  if (operation == Operation::product && units.size() == 1 && units[0].power == 1) {
    if (std::optional<std::string_view> energy = dimensions.product_shown_in(left_unit, right_unit)) {
      if (std::optional<Value> shown = ratios_->convert(value, InternedText(*energy), rates)) return shown;
    }
  }
  return std::nullopt;
}

std::optional<Value> CompoundConverter::combine(const Value& left, const Value& right, Operation operation,
                                                const RateTable& rates) const {
  std::optional<Decimal> a = left.number();
  std::optional<Decimal> b = right.number();
  const std::string* left_unit = left.text(AttrKey::unit);
  const std::string* right_unit = right.text(AttrKey::unit);
  if (!a || !b || left_unit == nullptr || right_unit == nullptr) return std::nullopt;
  Reach factor;
  std::vector<Term> all;
  if (!terms(*left_unit, 1, rates, factor, all, false, 0)) return std::nullopt;
  if (!terms(*right_unit, operation == Operation::quotient ? -1 : 1, rates, factor, all, true, 0)) {
    return std::nullopt;
  }
  std::vector<UnitFactor> result_units;
  switch (merge_terms(all, factor, result_units)) {
    case Merged::no_unit:
      return std::nullopt;
    case Merged::overflow:
      return Value::with_error();
    case Merged::done:
      break;
  }
  // A length squared or cubed is named by the catalogue's form: ft2, m3.
  name_powered_lengths(result_units);
  std::optional<Decimal> result = combined_number(*a, *b, operation, factor);
  if (!result) return Value::with_error();

  Value value = left;
  value.remove(AttrKey::unit);
  value.set(AttrKey::number, *result);
  std::optional<std::vector<UnitFactor>> named = merged_factors(result_units);
  // Past the largest power there is no unit to show, and no other reading of the product.
  if (!named) return Value::with_error();
  const std::string name = compound_name(*named);
  if (!name.empty()) value.add_unit(std::string_view(name));
  if (name.empty()) value.set(AttrKey::unit_ratio, std::int64_t{1});
  // Shown as people say it where the catalogue says so: a speed in the hour, energy in watt-hours.
  if (std::optional<Value> shown = shown_as_said(value, *named, operation, *left_unit, *right_unit, rates)) {
    return shown;
  }
  return value;
}

}  // namespace sumlet

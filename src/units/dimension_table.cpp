// SPDX-License-Identifier: MIT
#include "units/dimension_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <stdexcept>

namespace sumlet {

namespace {

// One row of the dimension table; the names in made_of refer to other rows by their name field,
// which row_named resolves.
struct DimensionRow {
  Dimension dimension;
  std::string_view name;
  // Powers of other dimensions, written as units are ("length/time",
  // "length^2"); empty for a base dimension.
  std::string_view made_of;
};

// ORDER: as the enumeration, and every dimension after those it is made of.
constexpr DimensionRow kDimensions[] = {
    {Dimension::length, "length", ""},
    {Dimension::mass, "mass", ""},
    {Dimension::time, "time", ""},
    {Dimension::data, "data", ""},
    {Dimension::angle, "angle", ""},
    {Dimension::energy, "energy", ""},
    {Dimension::area, "area", "length^2"},
    {Dimension::volume, "volume", "length^3"},
    {Dimension::speed, "speed", "length/time"},
    {Dimension::power, "power", "energy/time"},
    {Dimension::data_rate, "data_rate", "data/time"},
    {Dimension::fuel_economy, "fuel_economy", "length/volume"},
    {Dimension::fuel_use, "fuel_use", "volume/length"},
};

// The expanded table is an array indexed by the enumerator's value, so this count must equal the
// number of enumerators for every index to land in range.
constexpr std::size_t kDimensionCount = std::size(kDimensions);

// Linear search by name. A name in made_of that no row has is an error in the table itself, so it
// throws logic_error rather than returning nothing.
const DimensionRow& row_named(std::string_view name) {
  for (const DimensionRow& row : kDimensions) {
    if (row.name == name) return row;
  }
  throw std::logic_error("no dimension " + std::string(name));
}

// "length/volume" as powers of base dimensions: length to -2.
DimensionPowers expand(const DimensionRow& row, const std::array<DimensionPowers, kDimensionCount>& done) {
  // A base dimension is just itself to the first power, so length gives {"length", 1}.
  if (row.made_of.empty()) return {{std::string(row.name), 1}};
  DimensionPowers powers;
  int sign = 1;
  // Pieces are split at '/'. The first piece multiplies (sign 1) and every later piece divides
  // (sign -1). Tracing "volume/length": volume expands to length^3, giving length 3; then length
  // at -1 brings it to length 2.
  for (std::size_t at = 0; at <= row.made_of.size();) {
    std::size_t end = row.made_of.find('/', at);
    if (end == std::string_view::npos) end = row.made_of.size();
    std::string_view piece = row.made_of.substr(at, end - at);
    int power = 1;
    if (std::size_t caret = piece.find('^'); caret != std::string_view::npos) {
      // "length^2" gives 2. If the digits after the caret do not parse, from_chars leaves power at
      // 1.
      std::from_chars(piece.data() + caret + 1, piece.data() + piece.size(), power);
      piece = piece.substr(0, caret);
    }
    // This reads the expansion of an earlier row from done. A row made of one that comes later
    // would find an empty entry there and add nothing, which is why the table order matters.
    for (const auto& [base, base_power] : done[static_cast<std::size_t>(row_named(piece).dimension)]) {
      add_dimension_power(powers, base, sign * power * base_power);
    }
    if (end == row.made_of.size()) break;
    sign = -1;
    at = end + 1;
  }
  return powers;
}

// Rows are expanded in table order, each into the slot for its enumerator, so every row sees the
// rows already expanded before it.
std::array<DimensionPowers, kDimensionCount> expanded_table() {
  std::array<DimensionPowers, kDimensionCount> done;
  for (const DimensionRow& row : kDimensions) done[static_cast<std::size_t>(row.dimension)] = expand(row, done);
  return done;
}

}  // namespace

// Linear search, as a dimension list holds only a few entries. Powers that sum to zero are
// removed: adding time to 1 to speed's time to -1 drops time altogether.
void add_dimension_power(DimensionPowers& to, std::string_view dimension, int power) {
  auto found = std::find_if(to.begin(), to.end(), [&](const auto& entry) { return entry.first == dimension; });
  if (found == to.end()) {
    to.emplace_back(std::string(dimension), power);
  } else if ((found->second += power) == 0) {
    to.erase(found);
  }
}

// Built once, on the first call, as a function-local static. The returned reference stays valid
// for the rest of the program.
const DimensionPowers& dimension_powers(Dimension dimension) {
  static const std::array<DimensionPowers, kDimensionCount> table = expanded_table();
  return table[static_cast<std::size_t>(dimension)];
}

// The separator keeps ("ab", "c") and ("a", "bc") apart: they give "ab\x1Fc" and "a\x1Fbc".
std::string DimensionTable::pair_key(std::string_view first, std::string_view second) {
  std::string key(first);
  key += '\x1F';
  key += second;
  return key;
}

// Calling this again for the same unit replaces its dimension.
void DimensionTable::set_base_unit(std::string_view unit, Dimension dimension) {
  bases_.insert_or_assign(std::string(unit), dimension);
}

// Returns a pointer into the static expanded table. It is null when the unit was never set as a
// base unit.
const DimensionPowers* DimensionTable::powers_of_base(std::string_view unit) const {
  auto found = bases_.find(unit);
  return found == bases_.end() ? nullptr : &dimension_powers(found->second);
}

// Two maps are kept in step: name to (length, power), and the pair of length and power (the power
// written as decimal text, such as "2") back to the name. Adding the same name again replaces its
// entry.
void DimensionTable::add_powered_length(std::string_view name, std::string_view length, int power) {
  powered_.insert_or_assign(std::string(name), PoweredLength{std::string(length), power});
  powers_of_length_.insert_or_assign(pair_key(length, std::to_string(power)), std::string(name));
}

// Only squares and cubes are ever registered, so any other power returns nothing without a lookup.
std::optional<std::string> DimensionTable::powered_name(std::string_view length, int power) const {
  if (power != 2 && power != 3) return std::nullopt;
  auto found = powers_of_length_.find(pair_key(length, std::to_string(power)));
  if (found == powers_of_length_.end()) return std::nullopt;
  return found->second;
}

const PoweredLength* DimensionTable::powered_length(std::string_view name) const {
  auto found = powered_.find(name);
  return found == powered_.end() ? nullptr : &found->second;
}

void DimensionTable::show_quotient_in(std::string_view numerator, std::string_view denominator,
                                      std::string_view shown) {
  quotients_.insert_or_assign(pair_key(numerator, denominator), std::string(shown));
}

// The key keeps its order, so km over min and min over km are separate entries.
std::optional<std::string_view> DimensionTable::quotient_shown_in(std::string_view numerator,
                                                                  std::string_view denominator) const {
  auto found = quotients_.find(pair_key(numerator, denominator));
  if (found == quotients_.end()) return std::nullopt;
  return found->second;
}

void DimensionTable::show_product_in(std::string_view left, std::string_view right, std::string_view shown) {
  products_.insert_or_assign(pair_key(left, right), std::string(shown));
}

// The given order is tried first and the swapped order second. One registration therefore serves
// both orders, and if both orders were registered, the given order wins.
std::optional<std::string_view> DimensionTable::product_shown_in(std::string_view left, std::string_view right) const {
  for (const std::string& key : {pair_key(left, right), pair_key(right, left)}) {
    if (auto found = products_.find(key); found != products_.end()) return found->second;
  }
  return std::nullopt;
}

}  // namespace sumlet

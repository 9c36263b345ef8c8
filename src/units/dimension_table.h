// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/text_hash.h"

namespace sumlet {

// What a quantity measures. The base dimensions come first; the others are
// made of them (the table in dimension_table.cpp: speed = length / time).
enum class Dimension : std::uint8_t {
  length,
  mass,
  time,
  data,
  angle,
  energy,
  area,
  volume,
  speed,
  power,
  data_rate,
  fuel_economy,
  fuel_use,
};

// A dimension as powers of base dimensions, each named once: speed is length
// to 1 and time to -1.
using DimensionPowers = std::vector<std::pair<std::string, int>>;

// The dimension's powers of the base dimensions, from the table.
const DimensionPowers& dimension_powers(Dimension dimension);
// Adds the power of one dimension, leaving out a dimension whose powers cancel.
void add_dimension_power(DimensionPowers& to, std::string_view dimension, int power);

// A square or cube of a length: "ft2" is ft to 2.
struct PoweredLength {
  std::string length;
  int power;
};

// What the catalogue tells compound units about its units: the base unit of
// each dimension, the squares and cubes of its lengths, and the units some
// results are shown in because people say them so. Filled once with the
// catalogue; compound units read it instead of reading unit names.
class DimensionTable {
 public:
  // The unit a dimension is measured in: "m" for lengths, "m2" for areas.
  void set_base_unit(std::string_view unit, Dimension dimension);
  // The base dimensions a base unit measures; none for a unit that is the base
  // of no dimension (a currency, a form whose ratio overflowed).
  const DimensionPowers* powers_of_base(std::string_view unit) const;

  void add_powered_length(std::string_view name, std::string_view length, int power);
  // The name of a length's square or cube ("ft" and 2 give "ft2") where the catalogue has one.
  std::optional<std::string> powered_name(std::string_view length, int power) const;
  // The length and power of a square or cube; none for any other unit.
  const PoweredLength* powered_length(std::string_view name) const;

  // A quotient of these two units is shown in another: km over min in km/hr.
  void show_quotient_in(std::string_view numerator, std::string_view denominator, std::string_view shown);
  std::optional<std::string_view> quotient_shown_in(std::string_view numerator, std::string_view denominator) const;
  // A product of these two units, in either order, is shown in another: kwatt times hr in kWh.
  void show_product_in(std::string_view left, std::string_view right, std::string_view shown);
  std::optional<std::string_view> product_shown_in(std::string_view left, std::string_view right) const;

 private:
  template <typename T>
  using ByName = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;
  // A pair of units as one key: the names joined by a byte no name holds.
  static std::string pair_key(std::string_view first, std::string_view second);

  ByName<Dimension> bases_;
  ByName<PoweredLength> powered_;
  ByName<std::string> powers_of_length_;  // by the pair of length and power
  ByName<std::string> quotients_;
  ByName<std::string> products_;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "units/unit_catalogue.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "units/compound_units.h"
#include "units/powered_unit.h"
#include "units/si_prefix.h"
#include "units/unit_info.h"
#include "units/unit_names.h"

namespace sumlet {

namespace {

enum class Prefixes { none, si, si_and_iec };
// Whether a length gets square and cubic forms ("ft2", "ft3").
enum class Powers { none, square_and_cube };
// Whether some of its spellings are everyday words ("day", "point"), units only
// beside a number. They are listed under "<key>.everyday".
enum class Words { symbols, everyday };
// How results in the unit are shown where people say them otherwise.
enum class Shown {
  as_is,
  // A named speed: its distance over minutes or seconds is shown in it, as
  // people say speeds: "5 km / 30 min" is 10 km/h.
  in_the_hour,
  // A power: its products with minutes, hours and days, in the watt-hours of its prefix: "2 kW * 3 h" is 6 kWh.
  in_watt_hours,
};

// How many of another unit one of it is, exactly: the mile is 1760 yd. The
// base unit of its dimension has none.
struct Definition {
  const char* amount = nullptr;  // as written: its scale shows in converted results
  const char* unit = nullptr;
  std::int64_t divisor = 1;  // for a ratio no finite decimal writes: the point is inch / 72
};

struct CatalogueRow {
  const char* name;
  const char* key;  // of its format and variants in the vocabulary
  Dimension dimension;
  Definition is;
  Prefixes prefixes = Prefixes::none;
  Powers powers = Powers::none;
  Words words = Words::symbols;
  Shown shown = Shown::as_is;
};

constexpr Definition kBase{};

// ORDER, in all tables: the first registration of a phrase wins, so "ft"
// stays the foot's rather than the femtotonne's and "pt" the point's rather
// than the picotonne's, while "ct" goes to the centitonne before the carat.
// Lengths with square and cubic forms come first: all of them, then their
// squares, then their cubes, then the other rows.

// Each definition is its unit's exact one: the international yard (0.9144 m)
// and its feet and inches, the international nautical mile, and the US
// customary liquid measures from the 231 cubic-inch gallon.
// clang-format off
constexpr CatalogueRow kLengthsAreasVolumes[] = {
    {"m", "meter", Dimension::length, kBase, Prefixes::si, Powers::square_and_cube},
    {unit_name::kInch, "inch", Dimension::length, {"0.0254", "m"}, Prefixes::none, Powers::square_and_cube},
    {unit_name::kFoot, "foot", Dimension::length, {"12", unit_name::kInch}, Prefixes::none, Powers::square_and_cube},
    {"yd", "yard", Dimension::length, {"3", unit_name::kFoot}, Prefixes::none, Powers::square_and_cube},
    {"mile", "mile", Dimension::length, {"1760", "yd"}, Prefixes::none, Powers::square_and_cube},
    {"point", "point", Dimension::length, {"1", unit_name::kInch, 72}, Prefixes::none, Powers::none, Words::everyday},
    {"cable", "cable", Dimension::length, {"185.2", "m"}, Prefixes::none, Powers::none, Words::everyday},  // a tenth of the nautical mile
    {"league", "league", Dimension::length, {"3", "mile"}, Prefixes::none, Powers::none, Words::everyday},
    {"furlong", "furlong", Dimension::length, {"660", unit_name::kFoot}},
    {"fathom", "fathom", Dimension::length, {"6", unit_name::kFoot}},
    {"nmile", "nautical_mile", Dimension::length, {"1852", "m"}},
    {"chain", "chain", Dimension::length, {"66", unit_name::kFoot}, Prefixes::none, Powers::none, Words::everyday},
    {"ly", "light_year", Dimension::length, {"9460730472580800", "m"}},  // the way light goes in 365.25 days
    {"acre", "acre", Dimension::area, {"43560", "ft2"}},
    {"hectare", "hectare", Dimension::area, {"10000", "m2"}},
    {"are", "are", Dimension::area, {"100", "m2"}, Prefixes::none, Powers::none, Words::everyday},
    {"ping", "ping", Dimension::area, {"400", "m2", 121}, Prefixes::none, Powers::none, Words::everyday},  // (20/11 m)²
    {"litre", "litre", Dimension::volume, {"0.001", "m3"}, Prefixes::si},
    {"gallon", "gallon", Dimension::volume, {"231", "inch3"}},
    {"cup", "cup", Dimension::volume, {"1", "gallon", 16}},
    {"quart", "quart", Dimension::volume, {"1", "gallon", 4}},
    {"pint", "pint", Dimension::volume, {"1", "gallon", 8}},
    {"tablespoon", "tablespoon", Dimension::volume, {"1", "gallon", 256}},
    {"teaspoon", "teaspoon", Dimension::volume, {"1", "gallon", 768}},
    {unit_name::kFluidOunce, "fluid_ounce", Dimension::volume, {"1", "gallon", 128}},  // US
};
// clang-format on

// Spellings of square and cubic forms that no template makes; they have no format of their own.
constexpr std::pair<const char*, const char*> kCubicPhrases[] = {
    {"inch3", "cbinch.variants"},
    {"inch2", "sqinch.variants"},
    {"cm3", "cbcm.variants"},
};

// Spellings of prefixed forms that no prefix makes: "KB" is written for the
// kilobyte, and lower-case "mb" means megabytes in notes, never millibits.
constexpr std::pair<const char*, const char*> kPrefixedPhrases[] = {
    {"kbit", "kilobit.variants"},    {"kbyte", "kilobyte.variants"},  {"Mbyte", "megabyte.variants"},
    {"Gbyte", "gigabyte.variants"},  {"Tbyte", "terabyte.variants"},  {"Pbyte", "petabyte.variants"},
    {"Kibyte", "kibibyte.variants"}, {"Mibyte", "mebibyte.variants"}, {"Gibyte", "gibibyte.variants"},
    {"Tibyte", "tebibyte.variants"},
};

constexpr const char* kPi = "3.1415926535897932384626433833";

// clang-format off
constexpr CatalogueRow kMassAngleDataTime[] = {
    {"gram", "gram", Dimension::mass, kBase, Prefixes::si},
    {"tonne", "tonne", Dimension::mass, {"1000000", "gram"}, Prefixes::si},
    {"carat", "carat", Dimension::mass, {"0.2", "gram"}},
    {"pound", "pound", Dimension::mass, {"453.59237", "gram"}},
    {"centner", "centner", Dimension::mass, {"100000", "gram"}},
    {unit_name::kOunce, "ounce", Dimension::mass, {"1", "pound", 16}},
    {"stone", "stone", Dimension::mass, {"14", "pound"}, Prefixes::none, Powers::none, Words::everyday},
    {"radian", "radian", Dimension::angle, kBase},
    {"degree", "degree", Dimension::angle, {kPi, "radian", 180}},
    {"gradian", "gradian", Dimension::angle, {kPi, "radian", 200}},
    {"turn", "turn", Dimension::angle, {"6.2831853071795864769252867666", "radian"}, Prefixes::none, Powers::none, Words::everyday},  // 2π
    {"arcmin", "arcminute", Dimension::angle, {"1", "degree", 60}},
    {"arcsec", "arcsecond", Dimension::angle, {"1", "arcmin", 60}},
    {"bit", "bit", Dimension::data, kBase, Prefixes::si_and_iec},
    {"byte", "byte", Dimension::data, {"8", "bit"}, Prefixes::si_and_iec},
    {unit_name::kSecond, "second", Dimension::time, kBase, Prefixes::si, Powers::none, Words::everyday},
    {unit_name::kMinute, "minute", Dimension::time, {"60", unit_name::kSecond}, Prefixes::none, Powers::none, Words::everyday},
    {unit_name::kHour, "hour", Dimension::time, {"60", unit_name::kMinute}, Prefixes::none, Powers::none, Words::everyday},
    {unit_name::kDay, "day", Dimension::time, {"24", unit_name::kHour}, Prefixes::none, Powers::none, Words::everyday},
    {unit_name::kWeek, "week", Dimension::time, {"7", unit_name::kDay}, Prefixes::none, Powers::none, Words::everyday},
    // A twelfth of the year, so yearly amounts split evenly.
    {unit_name::kMonth, "month", Dimension::time, {"730", unit_name::kHour}, Prefixes::none, Powers::none, Words::everyday},
    {unit_name::kYear, "year", Dimension::time, {"365", unit_name::kDay}, Prefixes::none, Powers::none, Words::everyday},
};

// Energy; power is energy a second (see kCompoundBased), so a power times a time is energy.
constexpr CatalogueRow kEnergy[] = {
    {"joule", "joule", Dimension::energy, kBase, Prefixes::si},
    {unit_name::kWattHour, "watt_hour", Dimension::energy, {"3600", "joule"}, Prefixes::si},
    {"calorie", "calorie", Dimension::energy, {"4.184", "joule"}, Prefixes::si},  // the thermochemical calorie; kcal is the food one
    {"BTU", "btu", Dimension::energy, {"1055.05585262", "joule"}},                // the international table BTU
};
// clang-format on

struct NamedCompound {
  const char* name;
  const char* key;
  Dimension dimension;
  Shown shown = Shown::as_is;
};

// Compounds known by a name or a format of their own. Their names are their
// factors, so "120 km / 1.5 h" shows as km/h too; they need no ratio.
// clang-format off
constexpr NamedCompound kNamedCompounds[] = {
    {"km/hr", "kilometre_per_hour", Dimension::speed, Shown::in_the_hour},
    {"mile/hr", "mile_per_hour", Dimension::speed, Shown::in_the_hour},
    {"m/sec", "metre_per_second", Dimension::speed},
    {"ft/sec", "foot_per_second", Dimension::speed},
    {"bit/sec", "bit_per_second", Dimension::data_rate},
    {"kbit/sec", "kilobit_per_second", Dimension::data_rate},
    {"Mbit/sec", "megabit_per_second", Dimension::data_rate},
    {"Gbit/sec", "gigabit_per_second", Dimension::data_rate},
    {"Mbyte/sec", "megabyte_per_second", Dimension::data_rate},
    {"mile/gallon", "mile_per_gallon", Dimension::fuel_economy},
    {"km/litre", "kilometre_per_litre", Dimension::fuel_economy},
};

// Units defined through a compound.
constexpr CatalogueRow kCompoundBased[] = {
    {"knot", "knot", Dimension::speed, {"1.852", "km/hr"}},  // a nautical mile an hour
    {unit_name::kFuelUse, "litre_per_100km", Dimension::fuel_use, {"0.01", "litre/km"}},
    {"watt", "watt", Dimension::power, {"1", "joule/sec"}, Prefixes::si, Powers::none, Words::symbols, Shown::in_watt_hours},
    {"hp", "horsepower", Dimension::power, {"745.69987158227022", "watt"}},  // mechanical: 550 ft·lbf/s
};
// clang-format on

// The times a speed in the hour is read over, and the times a power is shown in watt-hours with.
constexpr const char* kShorterThanTheHour[] = {unit_name::kMinute, unit_name::kSecond};
constexpr const char* kCountedInHours[] = {unit_name::kMinute, unit_name::kHour, unit_name::kDay};

// The decimal without the zeros a product leaves at its end, down to the
// scale it was written with: 1760 yd is 1609.344 m, as the mile is written.
Decimal trimmed(Decimal value, unsigned written_scale = 0) {
  while (value.scale() > written_scale && value.mantissa() % 10 == 0) {
    value = Decimal::from_parts(value.mantissa() / 10, value.scale() - 1, value.is_negative()).value();
  }
  return value;
}

void add_powers(DimensionPowers& to, const DimensionPowers& powers, int times) {
  for (const auto& [dimension, power] : powers) add_dimension_power(to, dimension, power * times);
}

// value / divisor where a decimal holds it exactly: the divisor, without the
// factors it shares with the value's digits, has no prime factors but 2 and
// 5, and the quotient's digits fit.
std::optional<Decimal> exact_quotient(const Decimal& value, std::int64_t divisor) {
  auto rest = static_cast<std::uint64_t>(divisor);
  rest /= std::gcd(rest, static_cast<std::uint64_t>(value.mantissa() % rest));
  for (std::uint64_t prime : {2, 5}) {
    while (rest % prime == 0) rest /= prime;
  }
  if (rest != 1) return std::nullopt;
  std::optional<Decimal> quotient = value.checked_div(Decimal::from_i64(divisor));
  if (!quotient || quotient->scale() >= Decimal::kMaxScale) return std::nullopt;
  return trimmed(*quotient);
}

// The base dimensions a unit measures, through the units registered before
// it; a compound's are its factors'.
DimensionPowers powers_of_unit(std::string_view unit, const UnitManager& units, const RatioValueConverter& ratios) {
  DimensionPowers powers;
  for (const UnitFactor& factor : unit_factors(unit)) {
    std::optional<RatioValueConverter::ToBase> step = ratios.to_base(InternedText(factor.unit));
    if (step && is_compound_name(step->base.str())) {
      add_powers(powers, powers_of_unit(step->base.str(), units, ratios), factor.power);
      continue;
    }
    const DimensionPowers* base = step ? units.dimensions().powers_of_base(step->base.str()) : nullptr;
    if (base == nullptr) throw std::logic_error("the catalogue's unit " + factor.unit + " has no dimension");
    add_powers(powers, *base, factor.power);
  }
  std::sort(powers.begin(), powers.end());
  return powers;
}

void check_dimension(const char* name, std::string_view unit, Dimension dimension, const UnitManager& units,
                     const RatioValueConverter& ratios) {
  DimensionPowers expected = dimension_powers(dimension);
  std::sort(expected.begin(), expected.end());
  if (powers_of_unit(unit, units, ratios) != expected) {
    throw std::logic_error(std::string("the catalogue's unit ") + name + " is not of its dimension");
  }
}

// The unit's base and ratio from its definition and the units registered
// before it. A base of its dimension is its own base.
UnitInfo described(const Localizer& localizer, const CatalogueRow& row, UnitManager& units,
                   const RatioValueConverter& ratios) {
  const Decimal one = Decimal::from_i64(1);
  if (row.is.unit == nullptr) {
    units.dimensions().set_base_unit(row.name, row.dimension);
    return build_unit_info(localizer, row.name, row.name, one, row.key);
  }
  check_dimension(row.name, row.is.unit, row.dimension, units, ratios);
  const Decimal amount = Decimal::parse(row.is.amount).value();
  const Decimal divisor = Decimal::from_i64(row.is.divisor);
  if (is_compound_name(row.is.unit)) return build_unit_info(localizer, row.name, row.is.unit, amount, divisor, row.key);
  const RatioValueConverter::ToBase step = ratios.to_base(InternedText(row.is.unit)).value();
  Decimal factor =
      amount == one ? step.ratio->factor : trimmed(amount.checked_mul(step.ratio->factor).value(), amount.scale());
  if (step.ratio->divides) {
    return build_unit_info(localizer, row.name, step.base.str(), factor,
                           step.ratio->divisor.checked_mul(divisor).value(), row.key);
  }
  // A divisor that a finite decimal writes is divided out: the cup is 0.0002365882365 m³.
  if (std::optional<Decimal> quotient = row.is.divisor == 1 ? std::nullopt : exact_quotient(factor, row.is.divisor)) {
    return build_unit_info(localizer, row.name, step.base.str(), *quotient, row.key);
  }
  return build_unit_info(localizer, row.name, step.base.str(), factor, divisor, row.key);
}

// Each of a power's forms shows its products with hours in its own watt-hours: kW and h in kWh.
void show_in_watt_hours(const UnitInfo& unit, const std::vector<UnitInfo>& forms, DimensionTable& dimensions) {
  for (const UnitInfo& form : forms) {
    const std::string prefix = form.name.substr(0, form.name.size() - unit.name.size());
    for (const char* time : kCountedInHours) dimensions.show_product_in(form.name, time, prefix + unit_name::kWattHour);
  }
  for (const char* time : kCountedInHours) dimensions.show_product_in(unit.name, time, unit_name::kWattHour);
}

void append(std::vector<UnitInfo>& to, std::vector<UnitInfo> forms) {
  to.insert(to.end(), std::make_move_iterator(forms.begin()), std::make_move_iterator(forms.end()));
}

// Registers each row and its prefixed forms, in order, so that a row may be
// defined by any before it. ORDER: each unit's SI forms, then its IEC forms,
// then the unit itself. Answers the units registered.
std::vector<UnitInfo> add_rows(const Localizer& localizer, std::span<const CatalogueRow> rows, UnitManager& units,
                               RatioValueConverter& ratios) {
  std::vector<UnitInfo> out;
  for (const CatalogueRow& row : rows) {
    UnitInfo unit = described(localizer, row, units, ratios);
    std::vector<UnitInfo> forms;
    if (row.prefixes != Prefixes::none) append(forms, si_units_for(localizer, unit));
    if (row.prefixes == Prefixes::si_and_iec) append(forms, iec_units_for(localizer, unit));
    if (row.shown == Shown::in_watt_hours) show_in_watt_hours(unit, forms, units.dimensions());
    for (UnitInfo& form : forms) {
      add_unit_info(form, units, ratios);
      out.push_back(std::move(form));
    }
    add_unit_info(unit, units, ratios);
    out.push_back(std::move(unit));
  }
  return out;
}

// A square or cube keeps its length's dimension unless its ratio overflowed;
// the square and cube of a base length are the bases of areas and volumes.
void add_power(const UnitInfo& length, const UnitInfo& form, int power, Dimension dimension, UnitManager& units,
               RatioValueConverter& ratios) {
  add_unit_info(form, units, ratios);
  if (length.base == length.name) {
    units.dimensions().set_base_unit(form.name, dimension);
  } else if (form.base == form.name) {
    return;
  }
  units.dimensions().add_powered_length(form.name, length.name, power);
}

void add_lengths_areas_volumes(const Localizer& localizer, UnitManager& units, RatioValueConverter& ratios) {
  std::vector<CatalogueRow> powered;
  std::vector<CatalogueRow> plain;
  for (const CatalogueRow& row : kLengthsAreasVolumes) (row.powers == Powers::none ? plain : powered).push_back(row);
  const std::vector<UnitInfo> lengths = add_rows(localizer, powered, units, ratios);
  for (const UnitInfo& length : lengths) {
    add_power(length, square_unit(localizer, length), 2, Dimension::area, units, ratios);
  }
  for (const UnitInfo& length : lengths) {
    add_power(length, volume_unit(localizer, length), 3, Dimension::volume, units, ratios);
  }
  add_rows(localizer, plain, units, ratios);
}

void add_named_compounds(const Localizer& localizer, UnitManager& units, const RatioValueConverter& ratios) {
  for (const NamedCompound& compound : kNamedCompounds) {
    check_dimension(compound.name, compound.name, compound.dimension, units, ratios);
    const std::string prefix(compound.key);
    std::string format(
        localizer.get_string(prefix + ".format").value_or(required_builtin_string(localizer, prefix + ".format")));
    units.add_unit(Unit{compound.name, std::move(format)}, localizer.get_strings(prefix + ".variants"));
    if (compound.shown != Shown::in_the_hour) continue;
    const std::string distance = unit_factors(compound.name).front().unit;
    for (const char* time : kShorterThanTheHour) units.dimensions().show_quotient_in(distance, time, compound.name);
  }
}

template <typename Visit>
void for_each_row(Visit visit) {
  for (const auto& table :
       {std::span<const CatalogueRow>(kLengthsAreasVolumes), std::span<const CatalogueRow>(kMassAngleDataTime),
        std::span<const CatalogueRow>(kEnergy), std::span<const CatalogueRow>(kCompoundBased)}) {
    for (const CatalogueRow& row : table) visit(row);
  }
}

}  // namespace

void add_units(const Localizer& localizer, UnitManager& units, RatioValueConverter& ratios) {
  // Percentages are computed, never converted, so "%" gets no ratio.
  units.add_unit(Unit{"%", "%"}, localizer.get_strings("percent.variants"));

  add_lengths_areas_volumes(localizer, units, ratios);
  for (const auto& [unit, key] : kCubicPhrases) {
    for (std::string_view phrase : localizer.get_strings(key)) units.add_phrase_for(unit, phrase);
  }
  // ORDER: before the bits' forms, which would claim "kb" and "mb" for kilobits and millibits.
  for (const auto& [unit, key] : kPrefixedPhrases) {
    for (std::string_view phrase : localizer.get_strings(key)) units.add_phrase_for(unit, phrase);
  }
  add_rows(localizer, kMassAngleDataTime, units, ratios);
  add_rows(localizer, kEnergy, units, ratios);
  add_named_compounds(localizer, units, ratios);
  add_rows(localizer, kCompoundBased, units, ratios);
}

std::vector<std::string> everyday_word_keys() {
  std::vector<std::string> keys;
  for_each_row([&keys](const CatalogueRow& row) {
    if (row.words == Words::everyday) keys.push_back(std::string(row.key) + ".everyday");
  });
  return keys;
}

}  // namespace sumlet

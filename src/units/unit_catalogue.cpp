// SPDX-License-Identifier: MIT
#include "units/unit_catalogue.h"

#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "units/powered_unit.h"
#include "units/si_prefix.h"
#include "units/unit_info.h"

namespace sumlet {

namespace {

enum class Prefixes { none, si, si_and_iec };

struct CatalogueRow {
  const char* name;
  const char* key;  // of its format and variants in the vocabulary
  const char* base;
  const char* ratio;  // as written: its scale shows in converted results
  Prefixes prefixes = Prefixes::none;
  std::int64_t divisor = 1;  // for a ratio no finite decimal writes exactly
};

// ORDER, in all tables: the first registration of a phrase wins, so "ft"
// stays the foot's rather than the femtotonne's and "pt" the point's rather
// than the picotonne's, while "ct" goes to the centitonne before the carat.

// Lengths that also get square and cubic forms.
// clang-format off
constexpr CatalogueRow kPoweredLengths[] = {
    {"m", "meter", "m", "1", Prefixes::si},  // its SI forms too
    {"inch", "inch", "m", "0.0254"},
    {"ft", "foot", "m", "0.3048"},
    {"yd", "yard", "m", "0.9144"},
    {"mile", "mile", "m", "1609.344"},
};
// clang-format on

// Each ratio is its unit's exact definition: the international yard (0.9144 m)
// and its feet and inches, the international nautical mile, and the US
// customary liquid measures from the 231 cubic-inch gallon.
constexpr CatalogueRow kLengthsAreasVolumes[] = {
    {"point", "point", "m", "0.0254", Prefixes::none, 72},  // 1/72 inch
    {"cable", "cable", "m", "185.2"},                       // a tenth of the nautical mile
    {"league", "league", "m", "4828.032"},                  // 3 miles
    {"furlong", "furlong", "m", "201.168"},                 // 660 ft
    {"fathom", "fathom", "m", "1.8288"},                    // 6 ft
    {"nmile", "nautical_mile", "m", "1852"},
    {"chain", "chain", "m", "20.1168"},      // 66 ft
    {"acre", "acre", "m2", "4046.8564224"},  // 43 560 ft²
    {"hectare", "hectare", "m2", "10000"},
    {"are", "are", "m2", "100"},
    {"ping", "ping", "m2", "400", Prefixes::none, 121},  // (20/11 m)²
    {"litre", "litre", "m3", "0.001", Prefixes::si},
    {"cup", "cup", "m3", "0.0002365882365"},                    // gallon / 16
    {"quart", "quart", "m3", "0.000946352946"},                 // gallon / 4
    {"pint", "pint", "m3", "0.000473176473"},                   // gallon / 8
    {"gallon", "gallon", "m3", "0.003785411784"},               // 231 in³
    {"tablespoon", "tablespoon", "m3", "0.00001478676478125"},  // gallon / 256
    {"teaspoon", "teaspoon", "m3", "0.00000492892159375"},      // gallon / 768
    {"floz", "fluid_ounce", "m3", "0.0000295735295625"},        // US: a 128th of the gallon
};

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

constexpr CatalogueRow kMassAngleDataTime[] = {
    {"gram", "gram", "gram", "1", Prefixes::si},
    {"tonne", "tonne", "gram", "1000000", Prefixes::si},
    {"carat", "carat", "gram", "0.2"},
    {"pound", "pound", "gram", "453.59237"},
    {"centner", "centner", "gram", "100000"},
    {"ounce", "ounce", "gram", "28.349523125"},
    {"stone", "stone", "gram", "6350.29318"},
    {"radian", "radian", "radian", "1"},
    {"degree", "degree", "radian", "3.1415926535897932384626433833", Prefixes::none, 180},  // π / 180
    {"gradian", "gradian", "radian", "3.1415926535897932384626433833", Prefixes::none, 200},
    {"turn", "turn", "radian", "6.2831853071795864769252867666"},  // 2π
    {"arcmin", "arcminute", "radian", "3.1415926535897932384626433833", Prefixes::none, 10800},
    {"arcsec", "arcsecond", "radian", "3.1415926535897932384626433833", Prefixes::none, 648000},
    {"bit", "bit", "bit", "1", Prefixes::si_and_iec},
    {"byte", "byte", "bit", "8", Prefixes::si_and_iec},
    {"sec", "second", "sec", "1", Prefixes::si},
    {"min", "minute", "sec", "60"},
    {"hr", "hour", "sec", "3600"},
    {"day", "day", "sec", "86400"},
    {"week", "week", "sec", "604800"},
    {"month", "month", "sec", "2628000"},  // a twelfth of the year, so yearly amounts split evenly
    {"yr", "year", "sec", "31536000"},     // 365 days
};

// Energy; power is energy a second (see kCompoundBased), so a power times a time is energy.
constexpr CatalogueRow kEnergy[] = {
    {"joule", "joule", "joule", "1", Prefixes::si},
    {"Wh", "watt_hour", "joule", "3600", Prefixes::si},
    {"calorie", "calorie", "joule", "4.184", Prefixes::si},  // the thermochemical calorie; kcal is the food one
    {"BTU", "btu", "joule", "1055.05585262"},                // the international table BTU
};

// Compounds known by a name or a format of their own. Their names are their
// factors, so "120 km / 1.5 h" shows as km/h too; they need no ratio.
constexpr std::pair<const char*, const char*> kNamedCompounds[] = {
    {"km/hr", "kilometre_per_hour"},    {"mile/hr", "mile_per_hour"},        {"m/sec", "metre_per_second"},
    {"ft/sec", "foot_per_second"},      {"bit/sec", "bit_per_second"},       {"kbit/sec", "kilobit_per_second"},
    {"Mbit/sec", "megabit_per_second"}, {"Gbit/sec", "gigabit_per_second"},  {"Mbyte/sec", "megabyte_per_second"},
    {"mile/gallon", "mile_per_gallon"}, {"km/litre", "kilometre_per_litre"},
};

// Units defined through a compound.
constexpr CatalogueRow kCompoundBased[] = {
    {"knot", "knot", "km/hr", "1.852"},                 // a nautical mile an hour
    {"l100km", "litre_per_100km", "litre/km", "0.01"},  // fuel use
    {"watt", "watt", "joule/sec", "1", Prefixes::si},
    {"hp", "horsepower", "joule/sec", "745.69987158227022"},  // mechanical: 550 ft·lbf/s
};

void append(std::vector<UnitInfo>& to, std::vector<UnitInfo> forms) {
  to.insert(to.end(), std::make_move_iterator(forms.begin()), std::make_move_iterator(forms.end()));
}

// ORDER: each unit's SI forms, then its IEC forms, then the unit itself.
std::vector<UnitInfo> descriptors(const Localizer& localizer, std::span<const CatalogueRow> rows) {
  std::vector<UnitInfo> out;
  for (const CatalogueRow& row : rows) {
    UnitInfo unit = build_unit_info(localizer, row.name, row.base, Decimal::parse(row.ratio).value(),
                                    Decimal::from_i64(row.divisor), row.key);
    if (row.prefixes != Prefixes::none) append(out, si_units_for(localizer, unit));
    if (row.prefixes == Prefixes::si_and_iec) append(out, iec_units_for(localizer, unit));
    out.push_back(std::move(unit));
  }
  return out;
}

void add_all(const std::vector<UnitInfo>& infos, UnitManager& units, RatioValueConverter& ratios) {
  for (const UnitInfo& info : infos) add_unit_info(info, units, ratios);
}

}  // namespace

void add_units(const Localizer& localizer, UnitManager& units, RatioValueConverter& ratios) {
  // Percentages are computed, never converted, so "%" gets no ratio.
  units.add_unit(Unit{"%", "%"}, localizer.get_strings("percent.variants"));

  // ORDER: all lengths, then all squares, then all cubes.
  const std::vector<UnitInfo> lengths = descriptors(localizer, kPoweredLengths);
  add_all(lengths, units, ratios);
  for (const UnitInfo& length : lengths) add_unit_info(square_unit(localizer, length), units, ratios);
  for (const UnitInfo& length : lengths) add_unit_info(volume_unit(localizer, length), units, ratios);

  add_all(descriptors(localizer, kLengthsAreasVolumes), units, ratios);
  for (const auto& [unit, key] : kCubicPhrases) {
    for (std::string_view phrase : localizer.get_strings(key)) units.add_phrase_for(unit, phrase);
  }
  // ORDER: before the bits' forms, which would claim "kb" and "mb" for kilobits and millibits.
  for (const auto& [unit, key] : kPrefixedPhrases) {
    for (std::string_view phrase : localizer.get_strings(key)) units.add_phrase_for(unit, phrase);
  }
  add_all(descriptors(localizer, kMassAngleDataTime), units, ratios);
  add_all(descriptors(localizer, kEnergy), units, ratios);
  for (const auto& [name, key] : kNamedCompounds) {
    const std::string prefix(key);
    std::string format(
        localizer.get_string(prefix + ".format").value_or(required_builtin_string(localizer, prefix + ".format")));
    units.add_unit(Unit{name, std::move(format)}, localizer.get_strings(prefix + ".variants"));
  }
  add_all(descriptors(localizer, kCompoundBased), units, ratios);
}

}  // namespace sumlet

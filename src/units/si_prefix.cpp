// SPDX-License-Identifier: MIT
#include "units/si_prefix.h"

#include <stdexcept>
#include <string>

namespace sumlet {

namespace {

// ORDER: registration order of the forms.
// clang-format off
constexpr SiPrefix kSi[] = {
    {"yocto", "y", -24},
    {"zepto", "z", -21},
    {"atto", "a", -18},
    {"femto", "f", -15},
    {"pico", "p", -12},
    {"nano", "n", -9},
    {"micro", "\u03BC", -6},  // Greek mu; users see the vocabulary's micro sign, U+00B5
    {"milli", "m", -3},
    {"centi", "c", -2},
    {"deci", "d", -1},
    {"deca", "da", 1},
    {"hecto", "h", 2},
    {"kilo", "k", 3},
    {"mega", "M", 6},
    {"giga", "G", 9},
    {"tera", "T", 12},
    {"peta", "P", 15},
    {"exa", "E", 18},
    {"zetta", "Z", 21},
    {"yotta", "Y", 24},
};
// clang-format on

// ORDER: registration order of the forms.
// clang-format off
constexpr SiPrefix kIec[] = {
    {"kibi", "Ki", 1},
    {"mebi", "Mi", 2},
    {"gibi", "Gi", 3},
    {"tebi", "Ti", 4},
    {"pebi", "Pi", 5},
    {"exbi", "Ei", 6},
    {"zebi", "Zi", 7},
    {"yobi", "Yi", 8},
};
// clang-format on

// The prefixed form's own symbol leads its phrases.
std::vector<std::string> prefixed_phrases(const std::string& format, std::string_view word,
                                          const std::vector<std::string>& phrases) {
  // The format comes first, then each phrase with the word joined in front: with word "kilo" and
  // phrase "metre" the second entry is "kilometre".
  std::vector<std::string> out{format};
  for (const std::string& phrase : phrases) out.push_back(std::string(word) + phrase);
  return out;
}

// Everything but the ratio, which differs between SI and IEC.
UnitInfo prefixed_unit(const Localizer& localizer, const UnitInfo& unit, const SiPrefix& prefix) {
  // The vocabulary keys come from the prefix's name, e.g. "kilo.symbol" and "kilo.prefix". Each
  // call to required_builtin_string looks one up.
  const std::string symbol_key = std::string(prefix.name) + ".symbol";
  const std::string word_key = std::string(prefix.name) + ".prefix";
  UnitInfo form;
  // The internal name joins the table's symbol, not the vocabulary's, so micro forms use the Greek
  // mu whatever users see.
  form.name = std::string(prefix.symbol) + unit.name;
  // Base and divisor are carried over unchanged; the ratio is left to si_unit or iec_unit, which
  // differ in it.
  form.base = unit.base;
  form.divisor = unit.divisor;
  // The shown format uses the vocabulary's symbol: a unit format "m" with symbol "k" gives "km".
  form.format = required_builtin_string(localizer, symbol_key) + unit.format;
  form.variants = prefixed_phrases(form.format, required_builtin_string(localizer, word_key), unit.variants);
  const std::string symbol = required_builtin_string(localizer, symbol_key);
  // Symbol spellings get only the symbol in front, never the word.
  for (const std::string& spelling : unit.symbol_variants) form.variants.push_back(symbol + spelling);
  // Localized fields stay unset unless the unit has a localized format.
  if (unit.loc_format) {
    // A localization that misses either half would otherwise mix its words with built-in ones.
    std::optional<std::string_view> symbol = localizer.loc().get_string(symbol_key);
    std::optional<std::string_view> word = localizer.loc().get_string(word_key);
    if (symbol && word) {
      form.loc_format = std::string(*symbol) + *unit.loc_format;
      form.loc_variants = prefixed_phrases(*form.loc_format, *word, unit.loc_variants);
    }
  }
  return form;
}

// This builds one form per prefix, in the table's order; the tables run by rising exponent.
std::vector<UnitInfo> forms_for(const Localizer& localizer, const UnitInfo& unit, std::span<const SiPrefix> prefixes,
                                UnitInfo (*form)(const Localizer&, const UnitInfo&, const SiPrefix&)) {
  std::vector<UnitInfo> forms;
  forms.reserve(prefixes.size());
  for (const SiPrefix& prefix : prefixes) forms.push_back(form(localizer, unit, prefix));
  return forms;
}

}  // namespace

std::span<const SiPrefix> SiPrefix::all() { return kSi; }

std::span<const SiPrefix> SiPrefix::iec_all() { return kIec; }

UnitInfo si_unit(const Localizer& localizer, const UnitInfo& unit, const SiPrefix& prefix) {
  UnitInfo form = prefixed_unit(localizer, unit, prefix);
  // Negative exponents give fractions: milli is 10^-3 = 0.001, times the unit's ratio. If either
  // the power or the product overflows, set_ratio_or_own_base receives nullopt.
  std::optional<Decimal> factor = Decimal::from_i64(10).checked_powi(prefix.exponent);
  set_ratio_or_own_base(form, factor ? factor->checked_mul(unit.ratio) : std::nullopt);
  return form;
}

UnitInfo iec_unit(const Localizer& localizer, const UnitInfo& unit, const SiPrefix& prefix) {
  UnitInfo form = prefixed_unit(localizer, unit, prefix);
  // The power of 1024 times the unit's ratio: the kibibyte is 8 × 1024 = 8192 bits.
  std::optional<Decimal> factor = Decimal::from_i64(1024).checked_powi(prefix.exponent);
  std::optional<Decimal> ratio = factor ? unit.ratio.checked_mul(*factor) : std::nullopt;
  // Only binary data units get these forms, and the largest, 8 × 1024^8 bits, fits.
  if (!ratio) throw std::logic_error("the ratio of " + form.name + " overflows");
  form.ratio = *ratio;
  return form;
}

std::vector<UnitInfo> si_units_for(const Localizer& localizer, const UnitInfo& unit) {
  return forms_for(localizer, unit, SiPrefix::all(), si_unit);
}

std::vector<UnitInfo> iec_units_for(const Localizer& localizer, const UnitInfo& unit) {
  return forms_for(localizer, unit, SiPrefix::iec_all(), iec_unit);
}

}  // namespace sumlet

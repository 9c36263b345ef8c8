// SPDX-License-Identifier: MIT
#include "units/unit_info.h"

#include <stdexcept>
#include <utility>

namespace sumlet {

namespace {

// Copies each view into its own string, because the parser's views stay valid only until the key
// is read again.
std::vector<std::string> owned(const std::vector<std::string_view>& pieces) { return {pieces.begin(), pieces.end()}; }

}  // namespace

UnitInfo build_unit_info(const Localizer& localizer, std::string name, std::string base, const Decimal& ratio,
                         std::string_view key) {
  // A divisor of one leaves the ratio as the whole count of base units in one of this unit.
  return build_unit_info(localizer, std::move(name), std::move(base), ratio, Decimal::from_i64(1), key);
}

UnitInfo build_unit_info(const Localizer& localizer, std::string name, std::string base, const Decimal& ratio,
                         const Decimal& divisor, std::string_view key) {
  const std::string format_key = std::string(key) + ".format";
  const std::string variants_key = std::string(key) + ".variants";
  // Only the built-in format is required. The localized format is left empty here and filled just
  // below when that table has one.
  UnitInfo info{std::move(name),
                std::move(base),
                ratio,
                divisor,
                required_builtin_string(localizer, format_key),
                owned(localizer.builtin().get_strings(variants_key)),
                std::nullopt,
                owned(localizer.loc().get_strings(variants_key)),
                owned(localizer.builtin().get_strings(std::string(key) + ".symbols"))};
  // The localized format is kept beside the built-in one, and add_unit_info prefers it through
  // value_or.
  if (auto loc_format = localizer.loc().get_string(format_key)) info.loc_format = std::string(*loc_format);
  return info;
}

void add_unit_info(const UnitInfo& info, UnitManager& units, RatioValueConverter& ratios) {
  // A divisor of one takes the three-argument form. Any other divisor is passed on, as with the
  // degree's 180.
  if (info.divisor == Decimal::from_i64(1)) {
    ratios.set_ratio(info.name, info.base, info.ratio);
  } else {
    ratios.set_ratio(info.name, info.base, info.ratio, info.divisor);
  }
  // Localized phrases come first because the first registration of a phrase wins.
  std::vector<std::string_view> phrases(info.loc_variants.begin(), info.loc_variants.end());
  phrases.insert(phrases.end(), info.variants.begin(), info.variants.end());
  units.add_unit(Unit{info.name, info.loc_format.value_or(info.format)}, phrases);
}

void set_ratio_or_own_base(UnitInfo& info, const std::optional<Decimal>& ratio) {
  if (ratio) {
    info.ratio = *ratio;
    return;
  }
  // With its own name as base and ratio one, the unit converts only to itself.
  info.base = info.name;
  info.ratio = Decimal::from_i64(1);
}

std::string required_builtin_string(const Localizer& localizer, std::string_view key) {
  std::optional<std::string_view> value = localizer.builtin().get_string(key);
  // A missing built-in entry stops start-up here instead of registering a unit without a format.
  if (!value) throw std::logic_error("the built-in vocabulary has no entry " + std::string(key));
  return std::string(*value);
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "units/powered_unit.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sumlet {

namespace {

constexpr std::string_view kPlaceholder = "%@";

// Every "%@" in the pattern is replaced by the text, and a pattern with none comes back unchanged.
// For example, "%@ squared" with "foot" gives "foot squared". When find returns npos, substr takes
// the rest of the pattern.
std::string filled(std::string_view pattern, std::string_view text) {
  std::string out;
  for (std::size_t at = 0;;) {
    std::size_t found = pattern.find(kPlaceholder, at);
    out.append(pattern.substr(at, found - at));
    if (found == std::string_view::npos) return out;
    out.append(text);
    at = found + kPlaceholder.size();
  }
}

// ORDER: all phrases of the first template, then of the next.
std::vector<std::string> templated_phrases(const std::vector<std::string_view>& templates,
                                           const std::vector<std::string>& phrases) {
  std::vector<std::string> out;
  for (std::string_view pattern : templates) {
    // A template without a placeholder is skipped, since it would give the same phrase for every
    // length.
    if (pattern.find(kPlaceholder) == std::string_view::npos) continue;
    for (const std::string& phrase : phrases) out.push_back(filled(pattern, phrase));
  }
  return out;
}

// The name and the base both take the power as a suffix: "km" over base "m" gives "km2" over "m2".
// A localized format is set only when both the localized template and the length's localized
// format exist.
UnitInfo powered_unit(const Localizer& localizer, const UnitInfo& length, int power, std::string_view group) {
  const std::string templates_key = std::string(group) + ".templates";
  const std::string format_key = std::string(group) + ".format";
  const std::string suffix = std::to_string(power);
  UnitInfo form;
  form.name = length.name + suffix;
  form.base = length.base + suffix;
  form.format = filled(required_builtin_string(localizer, format_key), length.format);
  form.variants = templated_phrases(localizer.builtin().get_strings(templates_key), length.variants);
  form.loc_variants = templated_phrases(localizer.loc().get_strings(templates_key), length.loc_variants);
  std::optional<std::string_view> loc_template = localizer.loc().get_string(format_key);
  if (loc_template && length.loc_format) form.loc_format = filled(*loc_template, *length.loc_format);
  // The ratio is raised with overflow checking. If the power fails, set_ratio_or_own_base is what
  // decides the form's base.
  set_ratio_or_own_base(form, length.ratio.checked_powi(power));
  // If raising the divisor fails, the divisor falls back to 1.
  form.divisor = length.divisor.checked_powi(power).value_or(Decimal::from_i64(1));
  return form;
}

}  // namespace

// The group selects the "area.templates" and "area.format" strings.
UnitInfo square_unit(const Localizer& localizer, const UnitInfo& length) {
  return powered_unit(localizer, length, 2, "area");
}

// The group selects the "volume.templates" and "volume.format" strings.
UnitInfo volume_unit(const Localizer& localizer, const UnitInfo& length) {
  return powered_unit(localizer, length, 3, "volume");
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "updater/semantic_version.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace sumlet::shell {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// An empty string counts as all digits, but parsed identifiers are never empty because
// is_identifier refuses empty parts.
bool all_digits(std::string_view s) { return std::all_of(s.begin(), s.end(), is_digit); }

// This accepts only non-empty ASCII letters, digits and hyphens.
bool is_identifier(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// "0" passes, while "01" and "" are refused.
bool is_number(std::string_view s) { return !s.empty() && all_digits(s) && (s.size() == 1 || s[0] != '0'); }

// This always yields at least one part. Doubled or trailing separators yield empty parts, so
// "1..2" splits into "1", "" and "2".
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::optional<std::uint64_t> to_number(std::string_view digits) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars fails for values above 2^64 − 1, so a core number such as 18446744073709551616 is
  // refused.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Numeric identifiers compare as numbers and rank below alphanumeric ones.
std::strong_ordering compare_identifiers(std::string_view a, std::string_view b) {
  const bool a_numeric = all_digits(a), b_numeric = all_digits(b);
  // Comparing lengths first is correct only because leading zeros were refused, so "9" ranks below
  // "10".
  if (a_numeric && b_numeric) return a.size() != b.size() ? a.size() <=> b.size() : a.compare(b) <=> 0;
  if (a_numeric != b_numeric) return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

[[noreturn]] void refuse(const std::string& text) {
  throw std::invalid_argument("not a semantic version: '" + text + "'");
}

}  // namespace

SemanticVersion::SemanticVersion(std::string_view text) : text_(text) {
  // Build metadata is cut off first, so a hyphen inside it, as in "1.0.0+a-b", is not read as a
  // pre-release.
  const auto plus = text.find('+');
  if (plus != std::string_view::npos) {
    for (std::string_view part : split(text.substr(plus + 1), '.')) {
      if (!is_identifier(part)) refuse(text_);
    }
    text = text.substr(0, plus);
  }
  // The first hyphen starts the pre-release, and later hyphens belong to its identifiers:
  // "1.0.0-rc-1" has the single pre-release identifier "rc-1".
  const auto dash = text.find('-');
  if (dash != std::string_view::npos) {
    for (std::string_view part : split(text.substr(dash + 1), '.')) {
      // A numeric identifier such as "01" is refused, but an alphanumeric one such as "0a" is
      // kept.
      if (!is_identifier(part) || (all_digits(part) && !is_number(part))) refuse(text_);
      pre_release_.emplace_back(part);
    }
    text = text.substr(0, dash);
  }
  const auto core = split(text, '.');
  if (core.size() != 3) refuse(text_);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto number = is_number(core[i]) ? to_number(core[i]) : std::nullopt;
    if (!number) refuse(text_);
    core_[i] = *number;
  }
}

std::strong_ordering SemanticVersion::operator<=>(const SemanticVersion& other) const {
  for (std::size_t i = 0; i < 3; ++i) {
    if (core_[i] != other.core_[i]) return core_[i] <=> other.core_[i];
  }
  // A release ranks above its pre-releases.
  if (pre_release_.empty() || other.pre_release_.empty()) return pre_release_.empty() <=> other.pre_release_.empty();
  // Identifiers are compared pairwise, and a shorter list that is a prefix of the other ranks
  // lower: "alpha" comes before "alpha.1".
  return std::lexicographical_compare_three_way(pre_release_.begin(), pre_release_.end(), other.pre_release_.begin(),
                                                other.pre_release_.end(), compare_identifiers);
}

}  // namespace sumlet::shell

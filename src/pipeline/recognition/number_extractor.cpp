// SPDX-License-Identifier: MIT
#include "pipeline/recognition/number_extractor.h"

#include <algorithm>

namespace sumlet {

namespace {

std::string without_white_space(std::string_view token) {
  // Most numbers are bare ASCII digits, points and commas: only others are searched.
  bool bare =
      std::all_of(token.begin(), token.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; });
  if (bare) return std::string(token);
  static const Regex white_space(R"(\s)");
  std::string kept;
  std::size_t cursor = 0;
  for (const TextSpan& space : white_space.find_all(token)) {
    kept.append(token.substr(cursor, space.start - cursor));
    cursor = space.start + space.len;
  }
  kept.append(token.substr(cursor));
  return kept;
}

std::optional<std::pair<Value, AttrKind>> plain_number(std::string_view token) {
  std::string digits = without_white_space(token);
  std::erase(digits, ',');
  std::erase(digits, '_');
  std::optional<Decimal> number = Decimal::parse(digits);
  if (number) return std::pair{Value().with_number(*number), AttrKind::Number};
  // A number too large to hold must not leave the line to the numbers around it.
  if (Decimal::has_plain_form(digits)) return std::pair{Value::with_error(), AttrKind::Number};
  return std::nullopt;
}

}  // namespace

// Digits group with commas, spaces or underscores ("1,234", "1 234", "1_000"); a comma followed by a space
// separates numbers ("gcd(84, 36)"). Digits that end a word are its name, never a number joined to the next one:
// "Q3 2026" is no 32026, "X3" no 3; an "x" after digits still multiplies ("1920x1080").
NumberExtractor::NumberExtractor()
    : RegexExtractor(R"((?<![A-WYZa-wyz_\d.,])(?<![A-Za-z_][xX])(?<!\D\s[xX])(?<!^[xX])[.\d](?:\s*[.\d]|\s*,(?!\s)|_(?=\d))*)",
                     plain_number, "NumberExtractor") {}

}  // namespace sumlet

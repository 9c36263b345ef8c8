// SPDX-License-Identifier: MIT
#include "pipeline/extractors/number_extractor.h"

#include <algorithm>

#include "pipeline/extractors/candidate_priority.h"
#include "pipeline/extractors/point_number_scan.h"
#include "pipeline/extractors/regex_extractor.h"

namespace sumlet {

namespace {

// The signs that group digits in a comma format, and the apostrophes of the point formats that group with them.
constexpr std::string_view kCommaGroupSigns[] = {".", "'", "\u2019", " ", "\u00A0", "\u202F"};
constexpr std::string_view kApostrophes[] = {"'", "\u2019"};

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

void erase_all(std::string& text, std::string_view sign) {
  for (std::size_t at = text.find(sign); at != std::string::npos; at = text.find(sign, at)) text.erase(at, sign.size());
}

// Digits with at most one decimal point as a number.
std::optional<std::pair<Value, AttrKind>> number_of_digits(const std::string& digits) {
  std::optional<Decimal> number = Decimal::parse(digits);
  if (number) return std::pair{Value().with_number(*number), AttrKind::Number};
  // A number too large to hold must not leave the line to the numbers around it.
  if (Decimal::has_plain_form(digits)) return std::pair{Value::with_error(), AttrKind::Number};
  return std::nullopt;
}

std::optional<std::pair<Value, AttrKind>> point_number(std::string_view token) {
  std::string digits = without_white_space(token);
  std::erase(digits, ',');
  std::erase(digits, '_');
  return number_of_digits(digits);
}

std::optional<std::pair<Value, AttrKind>> apostrophe_grouped_number(std::string_view token) {
  std::string digits(token);
  for (std::string_view apostrophe : kApostrophes) erase_all(digits, apostrophe);
  auto number = point_number(digits);
  if (number && digits.size() != token.size())
    number->first.set(AttrKey::priority, candidate_priority::kApostropheGrouped);
  return number;
}

std::optional<std::pair<Value, AttrKind>> comma_decimal_number(std::string_view token) {
  return number_of_digits(comma_decimal_in_point_form(token));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether a digit follows an "h" or "m" right after a digit ("1h30m"): most lines have none, and skip the search.
bool has_clock_letter_digits(std::string_view text) {
  for (char letter : {'h', 'm'}) {
    for (std::size_t at = text.find(letter); at != std::string_view::npos; at = text.find(letter, at + 1)) {
      if (at > 0 && at + 1 < text.size() && is_digit(text[at - 1]) && is_digit(text[at + 1])) return true;
    }
  }
  return false;
}

}  // namespace

std::string comma_decimal_in_point_form(std::string_view token) {
  std::string digits(token);
  const std::size_t point = digits.find('.');
  // The pattern leaves a point before other than three digits only as the number's one sign: a decimal point.
  const bool decimal_point = point != std::string::npos &&
                             digits.find_first_not_of("0123456789", point + 1) == std::string::npos &&
                             digits.size() - point - 1 != 3 && digits.find_first_not_of("0123456789") == point;
  if (decimal_point) return digits;
  for (std::string_view sign : kCommaGroupSigns) erase_all(digits, sign);
  std::replace(digits.begin(), digits.end(), ',', '.');
  return digits;
}

// The point format: digits group with commas, spaces or underscores ("1,234", "1 234", "1_000"); a comma followed
// by a space separates numbers ("gcd(84, 36)"). Digits that end a word are its name, never a number joined to the
// next one: "Q3 2026" is no 32026, "X3" no 3; an "x" after digits still multiplies ("1920x1080"). Minutes or
// seconds written close after hours or minutes are a number of their own: the "30" of "1h30m", the "5" of "10m5s".
NumberExtractor::NumberExtractor()
    : point_(std::string(kNumberFirstSign) + std::string(kPointNumberRest)),
      apostrophe_groups_(std::string(kNumberFirstSign) + R"((?:\s*[.\d]|\s*,(?!\s)|_(?=\d)|['\x{2019}]\d{3}(?!\d))*)"),
      // Groups of three, then a decimal comma; or a decimal comma alone; or a lone point read as a decimal one.
      comma_decimal_(
          R"((?<![A-Za-z_\d])(?:\d+(?:(?:[.'\x{2019} \x{A0}\x{202F}]\d{3}(?!\d))+(?:,\d+)?|,\d+|\.\d+)?|,\d+))"),
      after_clock_letter_(R"((?<=\d[hm])\d{1,2}(?=(?:m|min|mins|s)(?![A-Za-z])))") {}

ElementList NumberExtractor::point_numbers(const ElementList& list) const {
  if (auto spans = scan_ascii_point_numbers(list.elements.front().attr_text.substr.str())) {
    return extract_tokens(*spans, list, point_number);
  }
  return extract_tokens(point_, list, point_number);
}

std::optional<ElementList> NumberExtractor::extract(const ElementList& list, const EvalContext& context) const {
  if (list.empty()) return std::nullopt;
  const NumberFormat& numbers = context.numbers;
  ElementList found = numbers.comma_decimal       ? extract_tokens(comma_decimal_, list, comma_decimal_number)
                      : numbers.apostrophe_groups ? extract_tokens(apostrophe_groups_, list, apostrophe_grouped_number)
                                                  : point_numbers(list);
  if (!has_clock_letter_digits(list.elements.front().attr_text.substr.str())) return found;
  ElementList close = extract_tokens(after_clock_letter_, list, point_number);
  found.elements.insert(found.elements.end(), std::make_move_iterator(close.elements.begin()),
                        std::make_move_iterator(close.elements.end()));
  // In line order, as every extractor answers.
  std::stable_sort(found.elements.begin(), found.elements.end(), [](const Element& a, const Element& b) {
    return a.attr_text.substr.start < b.attr_text.substr.start;
  });
  return found;
}

}  // namespace sumlet

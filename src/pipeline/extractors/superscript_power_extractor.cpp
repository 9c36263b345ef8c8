// SPDX-License-Identifier: MIT
#include "pipeline/extractors/superscript_power_extractor.h"

#include <array>
#include <string>

#include "pipeline/extractors/candidate_priority.h"
#include "pipeline/extractors/regex_extractor.h"

namespace sumlet {

namespace {

// The superscript digits 0 to 9 in UTF-8, and the superscript minus.
constexpr std::array<std::string_view, 10> kSuperscriptDigits = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                                                 "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
constexpr std::string_view kSuperscriptMinus = "\u207B";
// Past this power a number is too large or too small to hold anyway.
constexpr std::int64_t kMostPower = 99;

// The power's value: absent when it is past what a number holds, or a power of a
// group, which is not read: the line shows nothing rather than the group unpowered.
std::optional<Decimal> power_of(std::string_view token, bool comma_decimal) {
  if (token.starts_with(")")) return std::nullopt;
  std::size_t at = 0;
  std::string digits;
  for (; at < token.size() && ((token[at] >= '0' && token[at] <= '9') || token[at] == '.' || token[at] == ','); ++at) {
    const char sign = token[at];
    if (sign == (comma_decimal ? '.' : ',')) continue;  // digit grouping
    digits.push_back(sign == ',' ? '.' : sign);
  }
  std::optional<Decimal> base = Decimal::parse(digits);
  if (!base) return std::nullopt;
  const bool negative = token.substr(at).starts_with(kSuperscriptMinus);
  if (negative) at += kSuperscriptMinus.size();
  std::int64_t power = 0;
  while (at < token.size()) {
    std::size_t digit = 0;
    while (digit < kSuperscriptDigits.size() && !token.substr(at).starts_with(kSuperscriptDigits[digit])) ++digit;
    if (digit == kSuperscriptDigits.size()) return std::nullopt;
    power = power * 10 + static_cast<std::int64_t>(digit);
    if (power > kMostPower) return std::nullopt;
    at += kSuperscriptDigits[digit].size();
  }
  return base->checked_powi(negative ? -power : power);
}

std::optional<std::pair<Value, AttrKind>> powered_number(std::string_view token, bool comma_decimal) {
  std::optional<Decimal> powered = power_of(token, comma_decimal);
  Value value = powered ? Value().with_number(*powered) : Value::with_error();
  value.set(AttrKey::priority, candidate_priority::kSuperscriptPower);
  return std::pair{std::move(value), AttrKind::Number};
}

// Whether the text holds a superscript digit or minus: "¹²³" are C2 B9, C2 B2, C2 B3 in UTF-8, the others E2 81 xx.
// Many lines hold other signs beginning with those bytes ("°", "€"), so the byte after each is looked at.
bool has_superscript(std::string_view text) {
  for (std::size_t at = text.find('\xC2'); at != std::string_view::npos && at + 1 < text.size();
       at = text.find('\xC2', at + 1)) {
    const char next = text[at + 1];
    if (next == '\xB2' || next == '\xB3' || next == '\xB9') return true;
  }
  for (std::size_t at = text.find('\xE2'); at != std::string_view::npos && at + 1 < text.size();
       at = text.find('\xE2', at + 1)) {
    if (text[at + 1] == '\x81') return true;
  }
  return false;
}

}  // namespace

// A whole number right before the superscript, its decimal and grouping signs read as the locale writes them, or a
// closing parenthesis.
SuperscriptPowerExtractor::SuperscriptPowerExtractor()
    : pattern_(
          R"((?:(?<![\w.,])\d+(?:[.,]\d+)*|\))\x{207B}?[\x{2070}\x{00B9}\x{00B2}\x{00B3}\x{2074}-\x{2079}]+(?!\w))") {}

std::optional<ElementList> SuperscriptPowerExtractor::extract(const ElementList& list,
                                                              const EvalContext& context) const {
  if (list.empty()) return std::nullopt;
  std::string_view text = list.elements.front().attr_text.substr.str();
  if (!has_superscript(text)) return std::nullopt;
  const bool comma_decimal = context.numbers.comma_decimal;
  return extract_tokens(pattern_, list,
                        [comma_decimal](std::string_view token) { return powered_number(token, comma_decimal); });
}

}  // namespace sumlet

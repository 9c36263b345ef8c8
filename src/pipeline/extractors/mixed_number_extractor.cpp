// SPDX-License-Identifier: MIT
#include "pipeline/extractors/mixed_number_extractor.h"

#include "pipeline/extractors/candidate_priority.h"

namespace sumlet {

namespace {

std::optional<std::pair<Value, AttrKind>> mixed_number(std::string_view token) {
  const std::size_t space = token.find(' ');
  const bool mixed = space != std::string_view::npos;
  const std::size_t slash = token.find('/');
  const std::size_t numerator_start = mixed ? token.find_first_not_of(' ', space) : 0;
  std::optional<Decimal> whole = mixed ? Decimal::parse(token.substr(0, space)) : Decimal::from_i64(0);
  std::optional<Decimal> numerator = Decimal::parse(token.substr(numerator_start, slash - numerator_start));
  std::optional<Decimal> denominator = Decimal::parse(token.substr(slash + 1));
  if (!whole || !numerator || !denominator || denominator->is_zero()) return std::nullopt;
  if (mixed && !(*numerator < *denominator)) return std::nullopt;
  std::optional<Decimal> part = numerator->checked_div(*denominator);
  std::optional<Decimal> number = part ? whole->checked_add(*part) : std::nullopt;
  if (!number) return std::nullopt;
  Value value = Value().with_number(*number);
  value.set(AttrKey::priority, candidate_priority::kMixedNumber);
  return std::pair{std::move(value), AttrKind::Number};
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// A letter, or the first byte of a character beyond ASCII.
bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

// Not inside a longer number, a date or a division ("3/1 1/2"), nor followed by more of one; before "of" it is the
// fraction-of extractor's share. A fraction alone only written close and before a word, its unit: "3/4 cup".
MixedNumberExtractor::MixedNumberExtractor()
    : RegexExtractor(R"((?<![\w.,/])\d{1,3} +[1-9]\d?/[1-9]\d?(?![\w.,/]|\s*/|\s+of\b)|)"
                     R"((?<![\w.,/^])\d{1,3}/\d{1,3}(?=\s*[A-Za-z\x{80}-\x{10FFFF}])(?!\s*of\b))",
                     mixed_number, "MixedNumberExtractor") {}

std::optional<ElementList> MixedNumberExtractor::extract(const ElementList& list, const EvalContext& context) const {
  if (list.empty()) return std::nullopt;
  std::string_view text = list.elements.front().attr_text.substr.str();
  for (std::size_t slash = text.find('/'); slash != std::string_view::npos; slash = text.find('/', slash + 1)) {
    if (slash == 0 || slash + 1 >= text.size() || !is_digit(text[slash - 1]) || !is_digit(text[slash + 1])) continue;
    // Either shape's mark: a space before the numerator ("1 1/2"), or a letter after the denominator ("3/4 cup").
    std::size_t before = slash - 1;
    while (before > 0 && is_digit(text[before - 1])) --before;
    std::size_t after = slash + 1;
    while (after < text.size() && (is_digit(text[after]) || text[after] == ' ')) ++after;
    if ((before > 0 && text[before - 1] == ' ') || (after < text.size() && is_letter(text[after]))) {
      return RegexExtractor::extract(list, context);
    }
  }
  return std::nullopt;
}

}  // namespace sumlet

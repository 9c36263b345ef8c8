// SPDX-License-Identifier: MIT
#include "pipeline/extractors/sci_number_extractor.h"

#include "line/repr.h"
#include "pipeline/extractors/candidate_priority.h"
#include "pipeline/extractors/number_extractor.h"
#include "pipeline/extractors/regex_extractor.h"

namespace sumlet {

namespace {

std::optional<std::pair<Value, AttrKind>> scientific(std::string_view token) {
  std::optional<Decimal> number = Decimal::parse_scientific(token);
  if (!number && !Decimal::has_scientific_form(token)) return std::nullopt;
  // A literal too large to hold must not fall apart into its mantissa and exponent.
  Value value = number ? Value().with_number(*number) : Value::with_error();
  if (number) value.set(AttrKey::repr, static_cast<std::int64_t>(Repr::Sci));
  value.set(AttrKey::priority, candidate_priority::kScientific);
  return std::pair{std::move(value), AttrKind::Number};
}

// "1,5e3": the mantissa as the comma format writes it.
std::optional<std::pair<Value, AttrKind>> comma_decimal_scientific(std::string_view token) {
  const std::size_t exponent = token.find_first_of("Ee");
  return scientific(comma_decimal_in_point_form(token.substr(0, exponent)) + std::string(token.substr(exponent)));
}

// Every literal ends in an exponent mark and its digits, maybe signed: a line
// without such a mark, nearly every line, is not searched with the patterns.
bool has_exponent(std::string_view text) {
  for (std::size_t at = text.find_first_of("Ee"); at != std::string_view::npos; at = text.find_first_of("Ee", at + 1)) {
    std::size_t next = at + 1;
    if (next < text.size() && (text[next] == '+' || text[next] == '-')) ++next;
    if (next == text.size()) continue;
    // A digit beyond ASCII begins with a byte beyond ASCII.
    if ((text[next] >= '0' && text[next] <= '9') || static_cast<unsigned char>(text[next]) >= 0x80) return true;
  }
  return false;
}

}  // namespace

SciNumberExtractor::SciNumberExtractor()
    : point_(R"((?x)\.? \d+ [\s\d\._,]* [Ee] [+-]? \d+)"),
      comma_decimal_(R"((?<![A-Za-z_\d])\d+(?:[.'\x{2019} \x{A0}\x{202F}]\d{3}(?!\d))*(?:,\d+)?[Ee][+-]?\d+)") {}

std::optional<ElementList> SciNumberExtractor::extract(const ElementList& list, const EvalContext& context) const {
  if (list.empty()) return std::nullopt;
  if (!has_exponent(list.elements.front().attr_text.substr.str())) return ElementList{};
  if (context.numbers.comma_decimal) return extract_tokens(comma_decimal_, list, comma_decimal_scientific);
  return extract_tokens(point_, list, scientific);
}

}  // namespace sumlet

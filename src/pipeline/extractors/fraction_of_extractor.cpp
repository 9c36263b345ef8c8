// SPDX-License-Identifier: MIT
#include "pipeline/extractors/fraction_of_extractor.h"

#include "pipeline/extractors/candidate_priority.h"
#include "registries/op_keys.h"

namespace sumlet {

namespace {

// Reads a matched "3 / 5" as the percentage it equals: 3 times 100 is 300, divided by 5 gives 60,
// carried with the percent unit.
std::optional<std::pair<Value, AttrKind>> fraction_as_percentage(std::string_view token) {
  const std::size_t slash = token.find('/');
  // Spaces and tabs around the slash are trimmed before parsing; the pattern guarantees digits on
  // both sides.
  std::optional<Decimal> numerator = Decimal::parse(token.substr(0, token.find_last_not_of(" \t", slash - 1) + 1));
  std::optional<Decimal> denominator = Decimal::parse(token.substr(token.find_first_not_of(" \t", slash + 1)));
  // A zero denominator, as in "3/0 of", yields no candidate.
  if (!numerator || !denominator || denominator->is_zero()) return std::nullopt;
  std::optional<Decimal> hundredfold = numerator->checked_mul(Decimal::from_i64(100));
  std::optional<Decimal> percent = hundredfold ? hundredfold->checked_div(*denominator) : std::nullopt;
  if (!percent) return std::nullopt;
  Value value = Value().with_number(*percent).with_unit(op_key::kPercentUnit);
  value.set(AttrKey::priority, candidate_priority::kFractionOf);
  return std::pair{std::move(value), AttrKind::Number};
}

}  // namespace

// The lookbehind skips a fraction glued to a word, decimal point, comma or slash, so "2/3/4 of"
// gives nothing; the lookahead needs "of" after it.
FractionOfExtractor::FractionOfExtractor()
    : RegexExtractor(R"((?<![\w.,/])\d{1,9}\s*/\s*\d{1,9}(?=\s+of\b))", fraction_as_percentage, "FractionOfExtractor") {
}

}  // namespace sumlet

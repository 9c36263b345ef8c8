// SPDX-License-Identifier: MIT
#include "pipeline/extractors/fraction_of_extractor.h"

#include "pipeline/extractors/candidate_priority.h"
#include "registries/op_keys.h"

namespace sumlet {

namespace {

std::optional<std::pair<Value, AttrKind>> fraction_as_percentage(std::string_view token) {
  const std::size_t slash = token.find('/');
  const std::size_t numerator_end = token.find_last_not_of(" \t", slash - 1) + 1;
  // A mixed number's whole part, "1 1/2 of": the digits before the last space ahead of the numerator.
  const std::size_t space = token.find_last_of(' ', numerator_end - 1);
  const bool mixed = space != std::string_view::npos && token.find('/') > space;
  std::optional<Decimal> whole = mixed ? Decimal::parse(token.substr(0, token.find(' '))) : Decimal::from_i64(0);
  const std::size_t numerator_start = mixed ? space + 1 : 0;
  std::optional<Decimal> numerator = Decimal::parse(token.substr(numerator_start, numerator_end - numerator_start));
  std::optional<Decimal> denominator = Decimal::parse(token.substr(token.find_first_not_of(" \t", slash + 1)));
  if (!whole || !numerator || !denominator || denominator->is_zero()) return std::nullopt;
  if (mixed && !(*numerator < *denominator)) return std::nullopt;
  std::optional<Decimal> hundredfold = numerator->checked_mul(Decimal::from_i64(100));
  std::optional<Decimal> share = hundredfold ? hundredfold->checked_div(*denominator) : std::nullopt;
  std::optional<Decimal> whole_percent = whole->checked_mul(Decimal::from_i64(100));
  std::optional<Decimal> percent = share && whole_percent ? share->checked_add(*whole_percent) : std::nullopt;
  if (!percent) return std::nullopt;
  Value value = Value().with_number(*percent).with_unit(op_key::kPercentUnit);
  value.set(AttrKey::priority, candidate_priority::kFractionOf);
  return std::pair{std::move(value), AttrKind::Number};
}

}  // namespace

FractionOfExtractor::FractionOfExtractor()
    : RegexExtractor(R"((?<![\w.,/])(?:\d{1,3} +(?=[1-9]/[1-9]|[1-9]\d/[1-9]\d))?\d{1,9}\s*/\s*\d{1,9}(?=\s+of\b))",
                     fraction_as_percentage, "FractionOfExtractor") {}

}  // namespace sumlet

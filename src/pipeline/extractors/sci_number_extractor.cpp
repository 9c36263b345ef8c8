// SPDX-License-Identifier: MIT
#include "pipeline/extractors/sci_number_extractor.h"

#include "line/repr.h"
#include "pipeline/extractors/candidate_priority.h"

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

}  // namespace

SciNumberExtractor::SciNumberExtractor()
    : RegexExtractor(R"((?x)\.? \d+ [\s\d\._,]* [Ee] [+-]? \d+)", scientific, "SciNumberExtractor") {}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "pipeline/stages/decimal_unit_evaluator.h"

namespace sumlet {

namespace {

bool is_number(const Value& value) { return value.number().has_value(); }
// A unit word not yet joined: a quantity already joined ("2 h") is no unit for
// the number after it, or "1 + 2 h 15 min", whose right side is evaluated
// again after the join, would read "h 15" as 15 h.
bool is_unit(const Value& value) { return value.text(AttrKey::unit) != nullptr && !value.number(); }

// The unit's stretch of the line, spaces before it included.
bool written_as_letter_m(std::string_view text) {
  const std::size_t letter = text.find_first_not_of(" \t");
  return letter != std::string_view::npos && text.substr(letter) == "m";
}

}  // namespace

// A scan of adjacent pairs rather than a composed matcher: the stage runs twice
// at every level of every nested evaluation, and the pattern is two elements.
bool DecimalUnitEvaluator::evaluate(ElementList& list, const EvalContext&) const {
  std::vector<ElementList::RunValue> runs;
  for (std::size_t at = 0; at + 1 < list.size();) {
    const Value& here = list.elements[at].value;
    const Value& next = list.elements[at + 1].value;
    std::size_t number = 0;
    std::size_t unit = 0;
    // ORDER: where both orders match at one place, unit first wins.
    if (is_unit(here) && is_number(next)) {
      number = at + 1;
      unit = at;
    } else if (is_number(here) && is_unit(next)) {
      number = at;
      unit = at + 1;
    } else {
      ++at;
      continue;
    }
    Value value = list.elements[number].value;
    const Element& unit_element = list.elements[unit];
    value.add_unit(*unit_element.value.name(AttrKey::unit));
    if (written_as_letter_m(unit_element.attr_text.substr.str())) value.set(AttrKey::letter_m, std::int64_t{1});
    runs.push_back({at, at + 2, std::move(value)});
    at += 2;
  }
  if (runs.empty()) return false;
  list.replace_runs_with_values(std::move(runs));
  return true;
}

}  // namespace sumlet

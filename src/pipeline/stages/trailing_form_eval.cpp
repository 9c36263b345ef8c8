// SPDX-License-Identifier: MIT
#include "pipeline/stages/trailing_form_eval.h"

#include "number/decimal_rounding.h"
#include "pipeline/failed_line.h"
#include "registries/op_keys.h"

namespace sumlet {

namespace {

// True only for an operator element whose key matches exactly.
bool is_op(const Element& element, std::string_view key) {
  const std::string* op = element.value.text(AttrKey::op);
  return op != nullptr && *op == key;
}

// True only for a function element with exactly this name.
bool is_func(const Element& element, std::string_view name) {
  const std::string* func = element.value.text(AttrKey::func);
  return func != nullptr && *func == name;
}

// Up maps to ceiling and Down to floor. Any other direction, or none, rounds half away from zero.
// Decimal places are checked first, then significant digits, then a step. A request with none of
// these yields no result, and the caller fails the line.
std::optional<Decimal> rounded(const Decimal& number, const Value& request) {
  const auto direction = static_cast<RoundingDirection>(request.integer(AttrKey::rounding).value_or(0));
  const RoundingMode mode = direction == RoundingDirection::Up     ? RoundingMode::Ceiling
                            : direction == RoundingDirection::Down ? RoundingMode::Floor
                                                                   : RoundingMode::HalfAwayFromZero;
  if (std::optional<std::int64_t> places = request.integer(AttrKey::round_places)) {
    return round_places(number, *places, mode);
  }
  if (std::optional<std::int64_t> digits = request.integer(AttrKey::round_digits)) {
    return round_significant(number, static_cast<unsigned>(*digits), mode);
  }
  if (const ValueType* step = request.get(AttrKey::round_step)) {
    return round_to_multiple(number, std::get<Decimal>(*step), mode);
  }
  return std::nullopt;
}

}  // namespace

bool TrailingFormEval::evaluate(ElementList& list, const EvalContext& context) const {
  const std::size_t n = list.size();
  if (n < 2) return false;
  const Value& form = list.elements.back().value;
  const bool rounding = form.get(AttrKey::rounding) != nullptr;
  // "255 in hex" alone is the conversion stage's; only a longer calculation is taken whole here.
  const bool representation = !rounding && n > 3 && form.get(AttrKey::repr) != nullptr && !form.number() &&
                              is_op(list.elements[n - 2], op_key::kConvert);
  if (!rounding && !representation) return false;
  std::size_t start = 0;
  // For rounding, only the request at the end is dropped. For a representation, the convert
  // operator before it is dropped too.
  const std::size_t end = rounding ? n - 1 : n - 2;
  // In "round pi to 3 dp" the leading round is skipped, so the rounding is applied once. end > 1
  // keeps at least one element to evaluate.
  if (rounding && end > 1 && is_func(list.elements.front(), "round")) start = 1;

  ElementList whole = list.element_list_in(start, end);
  // The slice runs through the whole pipeline as a separate list. An empty or erroneous result
  // fails the line.
  context.evaluator.evaluate(whole, context);
  if (whole.empty() || whole.elements.front().value.has_error()) return fail_line(list);
  Value value = whole.elements.front().value;
  std::optional<Decimal> number = value.number();
  // A result with no number leaves the line as it was.
  if (!number) return false;
  if (representation) {
    value.set(AttrKey::repr, *form.integer(AttrKey::repr));
  } else {
    std::optional<Decimal> result = rounded(*number, form);
    if (!result) return fail_line(list);
    value.set(AttrKey::number, *result);
    value.set(AttrKey::rounded, std::int64_t{1});
  }
  // All n elements, the form included, collapse into the single value.
  list.replace_elements_with_value(0, n, std::move(value));
  return true;
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "pipeline/stages/decimal_converter_eval.h"

#include "matcher/decimal_matcher.h"
#include "matcher/matcher_list.h"
#include "matcher/operations_matcher.h"
#include "matcher/unit_matcher.h"
#include "pipeline/failed_line.h"
#include "registries/op_keys.h"

namespace sumlet {

namespace {

// "0.35 as %": a plain fraction shown as a percentage is 35 %, not 0.35 %.
std::optional<Value> as_percentage(const Value& quantity, InternedText target) {
  if (quantity.name(AttrKey::unit) != nullptr || target.str() != op_key::kPercentUnit) return std::nullopt;
  std::optional<Decimal> number = quantity.number();
  if (!number) return std::nullopt;
  std::optional<Decimal> percent = number->checked_mul(Decimal::from_i64(100));
  if (!percent) return Value::with_error();
  return Value(quantity).with_number(*percent).with_unit(target);
}

bool fail_conversion(ElementList& list, const Value& quantity, InternedText target, const EvalContext& context) {
  if (const std::string* unit = quantity.text(AttrKey::unit)) {
    context.data.note_hint({LineHint::Reason::CannotConvert, *unit, target.str()});
  }
  return fail_line(list);
}

}  // namespace

DecimalConverterEval::DecimalConverterEval(std::shared_ptr<const UnitConverter> converter)
    : matcher_(matcher_list(std::make_unique<DecimalMatcher>(),
                            OperationsMatcher::any_of({std::string(op_key::kConvert)}),
                            std::make_unique<UnitMatcher>())),
      converter_(std::move(converter)) {}

bool DecimalConverterEval::evaluate(ElementList& list, const EvalContext& context) const {
  const bool nested = context.data.eval_level() > 1;
  Matches found = matcher_.matches(list, 0);
  if (found.empty()) return pending_conversion(list, context);
  const Match& match = found.front();
  const InternedText* target = list.elements[match.end - 1].value.name(AttrKey::unit);
  if (target == nullptr) return false;
  const Value& quantity = list.elements[match.start].value;
  // A plain number within a line takes no unit of its own: the conversion is
  // the whole result's ("1/4 as %", "3 km ^ 2 in m2").
  const bool plain_part = nested && quantity.name(AttrKey::unit) == nullptr;
  std::optional<Value> converted;
  if (!plain_part) converted = as_percentage(quantity, *target);
  if (!converted && !plain_part) converted = converter_->convert(quantity, *target, context.data.rates());
  if (!converted && nested) {
    // An operand that cannot take the unit passes it on to the result it
    // becomes part of: "300 km / 2.5 h in mph" is 120 km/h in mph.
    converted = quantity;
    converted->set(AttrKey::pending_unit, *target);
  }
  // An impossible conversion ("5 m in kg") must not show the unconverted 5.
  if (!converted) return fail_conversion(list, quantity, *target, context);
  list.replace_elements_with_value(match.start, match.end, std::move(*converted));
  return true;
}

bool DecimalConverterEval::pending_conversion(ElementList& list, const EvalContext& context) const {
  if (list.empty()) return false;
  const Value& value = list.elements.front().value;
  const InternedText* target = value.name(AttrKey::pending_unit);
  if (target == nullptr) return false;
  const bool nested = context.data.eval_level() > 1;
  // Only a whole result takes it; a part of one keeps passing it on. A percentage never shows within a line, where
  // it would read as a share ("1/4 + 1/4 as %" is 50 %, not 1/4 plus 25 % of it).
  if (nested && (list.size() > 1 || target->str() == op_key::kPercentUnit)) return false;
  Value plain = value;
  plain.remove(AttrKey::pending_unit);
  std::optional<Value> converted = as_percentage(plain, *target);
  if (!converted) converted = converter_->convert(plain, *target, context.data.rates());
  if (!converted) return nested ? false : fail_conversion(list, plain, *target, context);
  list.elements.front().value = std::move(*converted);
  return true;
}

}  // namespace sumlet

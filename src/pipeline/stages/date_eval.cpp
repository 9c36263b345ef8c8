// SPDX-License-Identifier: MIT
#include "pipeline/stages/date_eval.h"

#include <algorithm>

#include "registries/op_keys.h"

namespace sumlet {

namespace {

const std::string* word_at(const ElementList& list, std::size_t i) {
  return i < list.size() ? list.elements[i].value.text(AttrKey::date_word) : nullptr;
}

bool word_is(const ElementList& list, std::size_t i, std::string_view word) {
  const std::string* found = word_at(list, i);
  return found != nullptr && *found == word;
}

std::optional<Moment> moment_at(const ElementList& list, std::size_t i) {
  return i < list.size() ? Moment::of(list.elements[i].value) : std::nullopt;
}

const std::string* op_at(const ElementList& list, std::size_t i) {
  return i < list.size() ? list.elements[i].value.text(AttrKey::op) : nullptr;
}

// A number written right beside a date or time, with no operator between:
// the date is then part of the prose around the number ("Mar 3: 500").
bool is_plain_number(const ElementList& list, std::size_t i) {
  if (i >= list.size()) return false;
  const Value& value = list.elements[i].value;
  return value.number().has_value() && !DateBinaryOp::is_calendar_value(value);
}

bool is_conversion(const ElementList& list, std::size_t i) {
  const std::string* op = op_at(list, i);
  return op != nullptr && *op == op_key::kConvert;
}

ElementList replaced(const ElementList& list, std::size_t start, std::size_t end, Value value) {
  ElementList result = list;
  result.replace_elements_with_value(start, end, std::move(value));
  return result;
}

}  // namespace

std::optional<ElementList> DateEval::reduce_once(const ElementList& list, const EvalContext& context) const {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Value& value = list.elements[i].value;
    if (const std::string* word = word_at(list, i)) {
      std::optional<Moment> first = moment_at(list, i + 1);
      if (!first) continue;
      if (*word == "days_between" || *word == "days_from") {
        std::optional<Moment> second = moment_at(list, i + 3);
        if (!word_is(list, i + 2, "and") || !second) continue;
        const std::int64_t days = second->day - first->day;
        return replaced(list, i, i + 4, days_value(*word == "days_between" && days < 0 ? -days : days));
      }
      if (*word == "days_until") return replaced(list, i, i + 2, days_value(first->day - clock_->today()));
      if (*word == "days_since") return replaced(list, i, i + 2, days_value(clock_->today() - first->day));
      if (*word == "weekday_of") {
        Value weekday;
        weekday.set(AttrKey::weekday, std::int64_t{weekday_of(first->day)});
        return replaced(list, i, i + 2, std::move(weekday));
      }
      continue;
    }
    if (std::optional<Moment> moment = Moment::of(value)) {
      if (word_is(list, i + 1, "weekday")) {
        Value weekday;
        weekday.set(AttrKey::weekday, std::int64_t{weekday_of(moment->day)});
        return replaced(list, i, i + 2, std::move(weekday));
      }
      if (is_conversion(list, i + 1) && i + 2 < list.size()) {
        const Value& target = list.elements[i + 2].value;
        const InternedText* zone = target.name(AttrKey::zone);
        // Only a time moves into a zone: a date alone has no time, and no
        // date or time converts into a unit ("5 pm in m").
        const bool moves = zone != nullptr && !target.integer(AttrKey::date) && moment->has_clock();
        return replaced(list, i, i + 3, moves ? clock_->in_zone(*moment, *zone).to_value() : Value::with_error());
      }
      if (is_plain_number(list, i + 1)) return replaced(list, i, i + 2, list.elements[i + 1].value);
    }
    if (is_plain_number(list, i) && Moment::of(i + 1 < list.size() ? list.elements[i + 1].value : Value())) {
      return replaced(list, i, i + 2, value);
    }
    if (value.integer(AttrKey::duration) && is_conversion(list, i + 1) && i + 2 < list.size()) {
      Value plain = value;
      plain.remove(AttrKey::duration);
      ElementList result = list;
      result.elements[i].value = std::move(plain);
      return result;
    }
    const std::string* op = value.text(AttrKey::op);
    if (op != nullptr && i > 0 && i + 1 < list.size() && *op != op_key::kConvert && *op != op_key::kOpenGroup &&
        *op != op_key::kCloseGroup) {
      const Value& left = list.elements[i - 1].value;
      const Value& right = list.elements[i + 1].value;
      if (!DateBinaryOp::is_calendar_value(left) && !DateBinaryOp::is_calendar_value(right)) continue;
      std::optional<Value> result = op_->evaluate_op(*op, left, right, context);
      return replaced(list, i - 1, i + 2, result ? std::move(*result) : Value::with_error());
    }
  }
  return std::nullopt;
}

std::optional<ElementList> DateEval::evaluate(const ElementList& list, const EvalContext& context) const {
  // A lone element has nothing to combine with, and most lines hold no date.
  if (list.size() < 2) return std::nullopt;
  bool dated = false;
  for (const Element& element : list.elements) {
    if (element.value.has_key_in(kFirstDateKey, kLastDateKey)) {
      dated = true;
      break;
    }
  }
  if (!dated) return std::nullopt;
  std::optional<ElementList> reduced;
  // Every reduction shortens the list or takes a mark away, so this ends.
  for (std::size_t step = 0; step <= 2 * list.size(); ++step) {
    std::optional<ElementList> next = reduce_once(reduced ? *reduced : list, context);
    if (!next) break;
    reduced = std::move(next);
    if (std::any_of(reduced->elements.begin(), reduced->elements.end(),
                    [](const Element& element) { return element.value.has_error(); })) {
      break;
    }
  }
  return reduced;
}

}  // namespace sumlet

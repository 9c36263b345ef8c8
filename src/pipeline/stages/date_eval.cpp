// SPDX-License-Identifier: MIT
#include "pipeline/stages/date_eval.h"

#include <algorithm>

#include "dates/civil.h"
#include "dates/date_words.h"
#include "registries/op_keys.h"
#include "units/unit_names.h"

namespace sumlet {

namespace {

// The most years between two of the same day: Feb 29 (1896 to 1904).
constexpr std::int64_t kLeapCycle = 8;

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

Value weekday_value(std::int64_t day) {
  Value weekday;
  weekday.set(AttrKey::weekday, std::int64_t{weekday_of(day)});
  return weekday;
}

bool replaced(ElementList& list, std::size_t start, std::size_t end, Value value) {
  list.replace_elements_with_value(start, end, std::move(value));
  return true;
}

}  // namespace

bool DateEval::reduce_phrase(ElementList& list, std::size_t i, const std::string& word, const EvalContext&) const {
  std::optional<Moment> first = moment_at(list, i + 1);
  if (!first) return false;
  const Value& first_value = list.elements[i + 1].value;
  if (word == date_word::kFrom) return replaced(list, i, i + 2, first_value);
  if (word == date_word::kDaysBetween || word == date_word::kDaysFrom) {
    std::optional<Moment> second = moment_at(list, i + 3);
    if (!word_is(list, i + 2, date_word::kAnd) || !second) return false;
    const std::int64_t days = second->day - first->day;
    return replaced(list, i, i + 4, days_value(word == date_word::kDaysBetween && days < 0 ? -days : days));
  }
  const bool until = word == date_word::kDaysUntil || word == date_word::kTimeUntil;
  if (until || word == date_word::kDaysSince || word == date_word::kTimeSince) {
    // A date without its year is the next one to come ("days until Jan 1" in
    // December), or the last one gone ("days since Dec 25" in January).
    // Feb 29 is the next or last year that has one.
    if (first_value.integer(AttrKey::year_implied)) {
      const std::int64_t today = clock_->today();
      const CivilDate written = civil_from_days(first->day);
      const std::int64_t this_year = civil_from_days(today).year;
      for (std::int64_t step = 0; step <= kLeapCycle; ++step) {
        std::optional<std::int64_t> day = checked_days(this_year + (until ? step : -step), written.month, written.day);
        if (day && (until ? *day >= today : *day <= today)) {
          first->day = *day;
          break;
        }
      }
    }
    if (word == date_word::kDaysUntil) return replaced(list, i, i + 2, days_value(first->day - clock_->today()));
    if (word == date_word::kDaysSince) return replaced(list, i, i + 2, days_value(clock_->today() - first->day));
    const std::int64_t between = clock_->utc_of(*first) - clock_->now_utc();
    return replaced(list, i, i + 2, duration_value(until ? between : -between));
  }
  if (word == date_word::kWeekdayOf) return replaced(list, i, i + 2, weekday_value(first->day));
  return false;
}

bool DateEval::reduce_once(ElementList& list, const EvalContext& context) const {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Value& value = list.elements[i].value;
    if (const std::string* word = word_at(list, i)) {
      if (reduce_phrase(list, i, *word, context)) return true;
      if (*word == date_word::kInTime && is_plain_number(list, i + 1)) {
        // "in 5 m" is no time: the word goes, the quantity stays.
        const Value& quantity = list.elements[i + 1].value;
        return replaced(list, i, i + 2,
                        op_->is_duration(quantity, context) ? from_now(quantity, op_key::kAdd, context) : quantity);
      }
      continue;
    }
    // A quantity before a phrase: "3 days ago", "2 hours from now", "2 weeks after Mar 1".
    if (const std::string* word = word_at(list, i + 1); word != nullptr && is_plain_number(list, i)) {
      if (*word == date_word::kAgo || *word == date_word::kFromNow) {
        return replaced(list, i, i + 2,
                        from_now(value, *word == date_word::kAgo ? op_key::kSubtract : op_key::kAdd, context));
      }
      if ((*word == date_word::kAfter || *word == date_word::kBefore || *word == date_word::kFrom) &&
          moment_at(list, i + 2)) {
        std::optional<Value> moved = op_->evaluate_op(*word == date_word::kBefore ? op_key::kSubtract : op_key::kAdd,
                                                      list.elements[i + 2].value, value, context);
        return replaced(list, i, i + 3, moved ? std::move(*moved) : Value::with_error());
      }
    }
    if (std::optional<Moment> moment = Moment::of(value)) {
      if (word_is(list, i + 1, date_word::kWeekday)) return replaced(list, i, i + 2, weekday_value(moment->day));
      if (is_conversion(list, i + 1) && i + 2 < list.size()) {
        return replaced(list, i, i + 3, converted(*moment, list.elements[i + 2].value));
      }
      if (is_plain_number(list, i + 1)) return replaced(list, i, i + 2, list.elements[i + 1].value);
    }
    if (is_plain_number(list, i) && moment_at(list, i + 1)) return replaced(list, i, i + 2, value);
    // A duration converted into a zone: the moment it moves is shown there ("now + 1 h in Tokyo").
    if (is_plain_number(list, i) && is_conversion(list, i + 1) && i + 2 < list.size()) {
      const Value& target = list.elements[i + 2].value;
      if (const InternedText* zone = target.name(AttrKey::zone); zone != nullptr && !Moment::of(target)) {
        Value pending = value;
        pending.set(AttrKey::zone, *zone);
        return replaced(list, i, i + 3, std::move(pending));
      }
    }
    if (value.integer(AttrKey::duration) && is_conversion(list, i + 1) && i + 2 < list.size()) {
      list.elements[i].value.remove(AttrKey::duration);
      return true;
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
  return false;
}

Value DateEval::from_now(const Value& duration, std::string_view op, const EvalContext& context) const {
  // Counted from today in calendar units, from this moment in hours and less.
  const std::string* unit = duration.text(AttrKey::unit);
  const bool days = unit == nullptr || *unit == unit_name::kDay || *unit == unit_name::kWeek ||
                    *unit == unit_name::kMonth || *unit == unit_name::kYear;
  Moment base = clock_->now();
  if (days) base = Moment{.kind = Moment::Kind::Date, .day = clock_->today(), .zone = std::nullopt};
  std::optional<Value> moved = op_->evaluate_op(op, base.to_value(), duration, context);
  return moved ? std::move(*moved) : Value::with_error();
}

Value DateEval::converted(const Moment& moment, const Value& target) const {
  // Into a zone: only a time moves, a date alone has none.
  if (const InternedText* zone = target.name(AttrKey::zone); zone != nullptr && !target.integer(AttrKey::date)) {
    return moment.has_clock() ? clock_->in_zone(moment, *zone).to_value() : Value::with_error();
  }
  // To another moment: the span between them ("9am to 5pm", "from Mar 1 to Jun 1"). A
  // time of day before the first one is on the next day ("10pm to 6am" is 8 h).
  if (std::optional<Moment> end = Moment::of(target)) {
    if (moment.kind == Moment::Kind::Date && end->kind == Moment::Kind::Date) return days_value(end->day - moment.day);
    std::int64_t seconds = clock_->utc_of(*end) - clock_->utc_of(moment);
    if (moment.kind == Moment::Kind::Time && end->kind == Moment::Kind::Time && end->shift == moment.shift &&
        seconds < 0) {
      seconds += kSecondsPerDay;
    }
    return duration_value(seconds);
  }
  // Into a unit: a difference this moment takes part in is shown in it
  // ("Dec 25 - today in weeks"); on its own it has no value (DateBinaryOp).
  if (const InternedText* unit = target.name(AttrKey::unit); unit != nullptr && !target.number()) {
    Value pending = moment.to_value();
    pending.add_unit(*unit);
    return pending;
  }
  return Value::with_error();
}

bool DateEval::evaluate(ElementList& list, const EvalContext& context) const {
  // A lone element has nothing to combine with, and most lines hold no date.
  if (list.size() < 2) return false;
  bool dated = false;
  for (const Element& element : list.elements) {
    if (element.value.has_key_in(kFirstDateKey, kLastDateKey)) {
      dated = true;
      break;
    }
  }
  if (!dated) return false;
  bool reduced = false;
  // Every reduction shortens the list or takes a mark away, so this ends. A
  // line's operators are split apart before this stage, so few reductions are
  // ever left for one list; the bound keeps a line of thousands of dates beside
  // numbers from costing a pass over the list for each.
  constexpr std::size_t kMostReductions = 16;
  for (std::size_t step = 0; step < kMostReductions; ++step) {
    if (!reduce_once(list, context)) break;
    reduced = true;
    if (std::any_of(list.elements.begin(), list.elements.end(),
                    [](const Element& element) { return element.value.has_error(); })) {
      break;
    }
  }
  return reduced;
}

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "line/inline_slots.h"
#include "line/interned_text.h"
#include "number/decimal.h"

namespace sumlet {

// Attribute keys are fixed numbers; stages store and compare exactly these.
enum class AttrKey : std::int16_t {
  number = 2,
  unit = 10,
  op = 20,
  func = 25,
  func_degree = 26,  // Int: a function's second argument written in its name ("4th root of")
  priority = 30,
  scale = 35,
  repr = 40,
  // A conversion an operand could not take, left for the value the operand
  // becomes part of: in "1 GB / 10 Mbps in min", the quotient's.
  pending_unit = 45,
  // Int 1: a plain number that is the ratio of two quantities ("1 m / 1 m"):
  // divided into a quantity it is per that unit, where a number written as
  // such is a fraction of it ("3/4 cup").
  unit_ratio = 46,
  // Int 1: a length written as the bare letter "m", which beside a time is a
  // minute ("2h 10m"); "metres" or "meter" never is.
  letter_m = 47,
  error = 50,
  // Dates and times: what each holds is described in dates/moment.h.
  date = 60,
  clock = 61,
  day_shift = 62,
  zone = 63,
  weekday = 64,       // Int: 0 for Monday through 6 for Sunday
  date_word = 65,     // Text: a date phrase waiting for its operands ("days until")
  duration = 66,      // Int 1: seconds shown in mixed units ("8 h 30 min")
  year_implied = 67,  // Int 1: a date written without its year, taken as this year's
  // A rounding asked for in words ("to 3 dp", "rounded up to the nearest 5"):
  // its direction and one of places, significant digits or step.
  rounding = 70,      // Int: RoundingDirection
  round_places = 71,  // Int: decimal places, negative for tens, hundreds ...
  round_digits = 72,  // Int: significant digits
  round_step = 73,    // Number: the multiple to round to
  rounded = 74,       // Int 1: a value rounded on request, shown with all its digits
};

// Which way a rounding asked for in words goes.
enum class RoundingDirection : std::int64_t { Nearest = 0, Up = 1, Down = 2 };

// The keys of dates and times, from first to last: stages that act on them
// pass over a line holding none with one look at each attribute.
inline constexpr AttrKey kFirstDateKey = AttrKey::date;
inline constexpr AttrKey kLastDateKey = AttrKey::year_implied;

struct ErrorMark {
  friend bool operator==(ErrorMark, ErrorMark) { return true; }
};

// One attribute payload: Int, Number, Error or Text.
using ValueType = std::variant<std::int64_t, Decimal, ErrorMark, InternedText>;

// What the engine knows about one recognised piece of a line: an open set of
// attributes. Kept as a small flat list stored inline: values hold one to
// three attributes and are copied on every stage, so a copy is a plain copy
// of bytes that allocates nothing.
class Value {
 public:
  static Value with_error();

  Value with_int(std::int64_t v) &&;
  Value with_number(const Decimal& d) &&;
  // Names given as text are interned here; a handle is stored as it is.
  Value with_unit(InternedText name) &&;
  Value with_unit(std::string_view name) &&;
  Value with_op(InternedText name) &&;
  Value with_op(std::string_view name) &&;
  Value with_func(InternedText name) &&;
  Value with_func(std::string_view name) &&;
  Value with_scale(InternedText name) &&;
  Value with_scale(std::string_view name) &&;
  void add_unit(InternedText name);
  void add_unit(std::string_view name);

  // Replaces any earlier payload under the key.
  void set(AttrKey key, ValueType payload);
  void remove(AttrKey key);
  // Inline, with the readers below: every stage asks them of every element.
  const ValueType* get(AttrKey key) const {
    for (const Attr& attr : attrs_) {
      if (attr.key == key) return &attr.payload;
    }
    return nullptr;
  }
  bool empty() const { return attrs_.empty(); }
  // Whether the value holds this attribute and no other.
  bool only(AttrKey key) const { return attrs_.size() == 1 && attrs_.begin()->key == key; }
  // Whether any attribute's key lies in [first, last].
  bool has_key_in(AttrKey first, AttrKey last) const;

  std::optional<Decimal> number() const {
    const ValueType* p = get(AttrKey::number);
    if (p == nullptr || !std::holds_alternative<Decimal>(*p)) return std::nullopt;
    return std::get<Decimal>(*p);
  }
  // The number as an integer, when it has no fractional part and fits 64 bits.
  std::optional<std::int64_t> int_value() const;
  // The Int payload under the key, if that is what it holds.
  std::optional<std::int64_t> integer(AttrKey key) const;
  // The Text payload under the key, if that is what it holds.
  const std::string* text(AttrKey key) const {
    const InternedText* found = name(key);
    return found == nullptr ? nullptr : &found->str();
  }
  const InternedText* name(AttrKey key) const {
    const ValueType* p = get(key);
    return p == nullptr ? nullptr : std::get_if<InternedText>(p);
  }
  bool has_error() const {
    const ValueType* p = get(AttrKey::error);
    return p != nullptr && std::holds_alternative<ErrorMark>(*p);
  }
  // The same attributes in the same order with the same payloads, numbers in
  // the same scale: values no stage or format can tell apart.
  bool identical(const Value& other) const;

  std::string debug_string() const;

 private:
  // The key sits in the payload's padding, after its alternative's index:
  // an attribute then takes 24 bytes rather than 32.
  struct Attr {
    [[no_unique_address]] ValueType payload;
    AttrKey key;
  };
  InlineSlots<Attr, 3> attrs_;
};

// Quotes and escapes a string as the debug forms print it.
std::string debug_quoted(std::string_view text);

}  // namespace sumlet

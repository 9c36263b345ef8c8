// SPDX-License-Identifier: MIT
#include "line/value.h"

#include <algorithm>
#include <cstdio>

#include "base/text_join.h"

namespace sumlet {

Value Value::with_error() {
  Value v;
  // An error value carries only the ErrorMark attribute.
  v.set(AttrKey::error, ErrorMark{});
  return v;
}

// The builders take an rvalue so they chain on temporaries, as in
// Value().with_int(3).with_unit("m"): each sets one attribute and moves the value on.
Value Value::with_int(std::int64_t v) && {
  set(AttrKey::number, Decimal::from_i64(v));
  return std::move(*this);
}

Value Value::with_number(const Decimal& d) && {
  set(AttrKey::number, d);
  return std::move(*this);
}

Value Value::with_unit(InternedText name) && {
  add_unit(name);
  return std::move(*this);
}

// The string_view overloads intern the name first, adding it to the process-wide pool if new.
Value Value::with_unit(std::string_view name) && { return std::move(*this).with_unit(InternedText(name)); }

Value Value::with_op(InternedText name) && {
  set(AttrKey::op, name);
  return std::move(*this);
}

Value Value::with_op(std::string_view name) && { return std::move(*this).with_op(InternedText(name)); }

Value Value::with_func(InternedText name) && {
  set(AttrKey::func, name);
  return std::move(*this);
}

Value Value::with_func(std::string_view name) && { return std::move(*this).with_func(InternedText(name)); }

Value Value::with_scale(InternedText name) && {
  set(AttrKey::scale, name);
  return std::move(*this);
}

Value Value::with_scale(std::string_view name) && { return std::move(*this).with_scale(InternedText(name)); }

// Goes through set, so a second unit replaces the first rather than adding another.
void Value::add_unit(InternedText name) { set(AttrKey::unit, name); }

bool Value::identical(const Value& other) const {
  // Attributes are compared pairwise in stored order, so the same attributes set in a different
  // order are not identical; numbers use Decimal::identical rather than ==.
  return std::equal(attrs_.begin(), attrs_.end(), other.attrs_.begin(), other.attrs_.end(),
                    [](const auto& a, const auto& b) {
                      if (a.key != b.key || a.payload.index() != b.payload.index()) return false;
                      if (const auto* number = std::get_if<Decimal>(&a.payload)) {
                        return number->identical(std::get<Decimal>(b.payload));
                      }
                      return a.payload == b.payload;
                    });
}

void Value::add_unit(std::string_view name) { add_unit(InternedText(name)); }

void Value::set(AttrKey key, ValueType payload) {
  // A linear scan: an existing key keeps its position and takes the new payload; a new key is
  // appended.
  for (auto& [p, k] : attrs_) {
    if (k == key) {
      p = std::move(payload);
      return;
    }
  }
  attrs_.push_back(Attr{payload, key});
}

void Value::remove(AttrKey key) {
  // remove_if keeps the other attributes in order and truncate drops the leftover tail, so every
  // attribute with the key goes.
  attrs_.truncate(std::remove_if(attrs_.begin(), attrs_.end(), [key](const Attr& attr) { return attr.key == key; }));
}

bool Value::has_key_in(AttrKey first, AttrKey last) const {
  for (const auto& attr : attrs_) {
    // The range is inclusive at both ends and follows AttrKey's declared order.
    if (attr.key >= first && attr.key <= last) return true;
  }
  return false;
}

std::optional<std::int64_t> Value::int_value() const {
  std::optional<Decimal> n = number();
  // Absent for no number or a fraction: 2.5 gives nothing, 3 gives 3.
  if (!n || !n->is_integer()) return std::nullopt;
  return n->to_i64();
}

std::optional<std::int64_t> Value::integer(AttrKey key) const {
  const ValueType* p = get(key);
  // Only an int64 payload counts; a key holding another kind gives nothing.
  if (p == nullptr || !std::holds_alternative<std::int64_t>(*p)) return std::nullopt;
  return std::get<std::int64_t>(*p);
}

std::string Value::debug_string() const {
  std::vector<std::string> fields;
  // Fields appear in this fixed order and only when present; a priority of 0 is left out, and a
  // value with none of them prints as plain "Value".
  if (auto n = number()) fields.push_back("number: " + n->to_string());
  if (const std::string* unit = text(AttrKey::unit)) fields.push_back("unit: " + debug_quoted(*unit));
  if (const std::string* op = text(AttrKey::op)) fields.push_back("op: " + debug_quoted(*op));
  if (auto day = integer(AttrKey::date)) fields.push_back("date: " + std::to_string(*day));
  if (auto second = integer(AttrKey::clock)) fields.push_back("clock: " + std::to_string(*second));
  if (const std::string* zone = text(AttrKey::zone)) fields.push_back("zone: " + debug_quoted(*zone));
  if (const std::string* word = text(AttrKey::date_word)) fields.push_back("date_word: " + debug_quoted(*word));
  if (auto priority = integer(AttrKey::priority); priority && *priority != 0) {
    fields.push_back("priority: " + std::to_string(*priority));
  }
  if (fields.empty()) return "Value";
  return "Value { " + join(fields, ", ") + " }";
}

std::string debug_quoted(std::string_view text) {
  std::string out = "\"";
  // Reading bytes as unsigned keeps bytes of 0x80 and above out of the control-character test, so
  // multi-byte UTF-8 passes through unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u{%x}", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  return out + "\"";
}

}  // namespace sumlet

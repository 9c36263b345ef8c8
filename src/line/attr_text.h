// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "line/inline_slots.h"

namespace sumlet {

// A byte range of the line; the line itself is borrowed and outlives it.
struct Substr {
  std::string_view text;
  std::size_t start = 0;
  std::size_t len = 0;

  static Substr whole(std::string_view text) { return {text, 0, text.size()}; }
  std::string_view str() const { return text.substr(start, len); }
  std::size_t end() const { return start + len; }
};

enum class AttrKind : std::uint8_t { Number = 0, Op = 1, Unit = 2, Func = 3, Var = 4 };

std::string_view attr_kind_name(AttrKind kind);

// One mark: an absolute byte range of the line and what was recognised there.
// Offsets of 32 bits keep a mark at 12 bytes: elements carry their marks
// through every stage, and no line comes near 4 GiB.
struct AttrRange {
  std::uint32_t start = 0;
  std::uint32_t len = 0;
  AttrKind kind = AttrKind::Number;

  friend bool operator==(const AttrRange&, const AttrRange&) = default;
};

// An element's marks, kept inline: most elements hold one or two, and
// elements are copied on every stage, so a copy then allocates nothing.
using AttrMarks = InlineSlots<AttrRange, 2>;

// The stretch of the line an element covers, with the marks inside it.
struct AttrText {
  AttrMarks attrs;
  Substr substr;

  static AttrText with_substr_of_kind(const Substr& substr, AttrKind kind);
  // Appends the marks in order; never merges, sorts or removes.
  static void append_markup(AttrText& text, const AttrMarks& marks);
  // Widens the covered range to the smallest one holding both; empty ranges do not count.
  void unite_range(std::size_t start, std::size_t len);
  // Widens to the other's range too and appends its marks after these.
  void absorb(const AttrText& other);
  // Widens to the other's range too and puts its marks before these.
  void absorb_before(const AttrText& other);

  std::string debug_string() const;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "line/attr_text.h"
#include "line/value.h"
#include "number/decimal.h"

namespace sumlet {

// A value paired with the stretch of the line it stands for.
struct Element {
  Value value;
  AttrText attr_text;

  // An empty value covering the whole line, without marks.
  static Element with_str(std::string_view line);
  static Element with_substr(const Substr& substr);
  // A number marked as such over its text.
  static Element with_decimal_in_substr(const Decimal& number, const Substr& substr);

  std::string debug_string() const;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sumlet {

// "price = 20", "rent: 1200" or "cost per guest = $18": a variable for the lines below.
struct Assignment {
  std::string name;  // lower-cased and single-spaced, as the phrase search reads the line
  std::string_view expression;
};

// The assignment a line makes: a name of one or more words of letters, digits
// and underscores, none starting with a digit, "=" or ":", and an expression.
// Empty for any other line, "a == b", "12:30" and "Room 12: 60" among them.
std::optional<Assignment> parse_assignment(std::string_view line);

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sumlet {

// "price = 20" or "rent: 1200": a variable for the lines below.
struct Assignment {
  std::string name;  // lower-cased, as the phrase search folds the line
  std::string_view expression;
};

// The assignment a line makes: a name of letters, digits and underscores that
// does not start with a digit, "=" or ":", and an expression. Empty for any
// other line, "a == b" and "12:30" among them.
std::optional<Assignment> parse_assignment(std::string_view line);

}  // namespace sumlet

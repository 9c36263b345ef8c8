// SPDX-License-Identifier: MIT
#include "calc/assignment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace sumlet {
namespace {

// The expected expression keeps the text after the separator as written, leading spaces included.
struct Case {
  std::string_view line;
  std::optional<std::string> name;  // none: not an assignment
  std::string_view expression;
};

TEST(Assignment, NameSeparatorAndExpression) {
  // Per these rows, names are lowercased with runs of whitespace collapsed. "==", ":=", an empty
  // right side, a leading digit, times and labels containing numbers are not assignments.
  const Case cases[] = {
      {"price = 20", "price", " 20"},
      {"  Rent: 1200", "rent", " 1200"},
      {"x=y*2", "x", "y*2"},
      {"café_2 = 3", "café_2", " 3"},
      {"12:30", std::nullopt, ""},
      {"2x = 4", std::nullopt, ""},
      {"a == 5", std::nullopt, ""},
      {"a := 5", std::nullopt, ""},
      {"total =   ", std::nullopt, ""},
      {"5 + 3 = 8", std::nullopt, ""},
      {"Cost  per\tGuest = $18", "cost per guest", " $18"},
      {"Room 12: 3 * 20", std::nullopt, ""},
      {"Price of 256 GB tablet: $649", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    std::optional<Assignment> parsed = parse_assignment(c.line);
    // ASSERT stops the test on a mismatch, so *c.name below is never read when the case expects no
    // name.
    ASSERT_EQ(parsed.has_value(), c.name.has_value()) << c.line;
    if (!parsed) continue;
    EXPECT_EQ(parsed->name, *c.name) << c.line;
    EXPECT_EQ(parsed->expression, c.expression) << c.line;
  }
}

}  // namespace
}  // namespace sumlet

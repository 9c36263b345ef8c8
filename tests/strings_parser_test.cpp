// SPDX-License-Identifier: MIT
#include "vocabulary/strings_parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sumlet {
namespace {

// Each case gives the whole text, the key looked up and its expected value. nullopt means the key
// must be absent.
struct EntryCase {
  std::string_view text;
  std::string_view key;
  std::optional<std::string_view> value;
};

TEST(StringsParser, ReadsEntriesAsWritten) {
  // The value keeps inner quotes up to the last quote on the line. Of duplicate keys the later
  // wins: "1" then "2" gives "2". A value spanning a line feed gives no entry.
  const EntryCase cases[] = {
      {"\"k\" = \"v\";", "k", "v"},
      {"\"k\" = \"v\"; /* a comment */", "k", "v"},
      {"\"k\"=\"v\";", "k", "v"},
      {"\"k\" \t=\t \"v\"", "k", "v"},
      {"  \"k\" = \"v\";", "k", "v"},
      {"\"k\" = \"v\"", "k", "v"},
      {"\"k\" = \"v\";\r\n", "k", "v"},
      {"\"\" = \"\";", "", ""},
      {"\" spaced key \" = \" a, b \";", " spaced key ", " a, b "},
      {"\"k\" = \"say \"hi\" twice\";", "k", "say \"hi\" twice"},
      {"\"k\" = \"a = \"b\"\";", "k", "a = \"b\""},
      {"\"k\" = \"%@ \\n\";", "k", "%@ \\n"},
      {"\"k\" = \"1\";\n\"k\" = \"2\";\n", "k", "2"},
      // Two entries on a line: the greedy groups make one entry of them.
      {"\"a\" = \"1\"; \"b\" = \"2\";", "a\" = \"1\"; \"b", "2"},
      {"\"a\" = \"1\"; \"b\" = \"2\";", "a", std::nullopt},
      {"\"a\" = \"1\"; \"b\" = \"2\";", "b", std::nullopt},
      // A carriage return alone does not end a line.
      {"\"a\" = \"1\";\r\"b\" = \"2\";", "a\" = \"1\";\r\"b", "2"},
      {"\"k\" = \"two\nlines\";", "k", std::nullopt},
      {"k = v;\n'k' = 'v';\n\"k\" v\n\"k\" = v;", "k", std::nullopt},
      {"/*\n \"c\" = \"d\"\n*/\n\"k\" = \"v\";", "k", "v"},
      {"\"k\" = \"v\";\n\"last\" = \"without line feed\"", "last", "without line feed"},
  };
  // A fresh parser for each case, so no entry carries over from an earlier text.
  for (const auto& [text, key, value] : cases) {
    StringsParser parser;
    parser.parse_text(text);
    EXPECT_EQ(parser.get_string(key), value) << "text: " << text << "\nkey: " << key;
  }
}

TEST(StringsParser, LaterTextsAddAndReplace) {
  StringsParser parser;
  parser.parse_text("\"a\" = \"1\";\n\"b\" = \"2\";\n");
  // The second text keeps a, replaces b with "3" and adds c.
  parser.parse_text("\"b\" = \"3\";\n\"c\" = \"4\";\n");
  EXPECT_EQ(parser.get_string("a"), "1");
  EXPECT_EQ(parser.get_string("b"), "3");
  EXPECT_EQ(parser.get_string("c"), "4");
}

// Values split on every comma, with spaces kept and empty pieces kept: "a, b,,c" gives "a", " b",
// "" and "c".
TEST(StringsParser, CutsValuesAtEveryComma) {
  const struct {
    std::string_view value;
    std::vector<std::string_view> pieces;
  } cases[] = {
      {"a, b,,c", {"a", " b", "", "c"}},
      {"", {""}},
      {",", {"", ""}},
      {"a,", {"a", ""}},
      {",a", {"", "a"}},
      {"radian,rad,radians", {"radian", "rad", "radians"}},
      {"as a % of,as a percent of", {"as a % of", "as a percent of"}},
  };
  for (const auto& [value, pieces] : cases) {
    StringsParser parser;
    // Each value is wrapped as the only entry of a one-line text under key k.
    parser.parse_text("\"k\" = \"" + std::string(value) + "\";");
    EXPECT_EQ(parser.get_strings("k"), pieces) << "value: " << value;
  }
}

TEST(StringsParser, AbsentKeyGivesNothing) {
  StringsParser parser;
  // Before any text is parsed, both lookups give nothing.
  EXPECT_TRUE(parser.get_strings("k").empty());
  EXPECT_EQ(parser.get_string("k"), std::nullopt);
  parser.parse_text("\"k\" = \"v\";");
  // Keys match exactly, so a different case or a trailing space finds nothing.
  EXPECT_TRUE(parser.get_strings("K").empty());
  EXPECT_EQ(parser.get_string("k "), std::nullopt);
}

}  // namespace
}  // namespace sumlet

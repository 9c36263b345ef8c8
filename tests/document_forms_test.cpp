// SPDX-License-Identifier: MIT
#include "sumlet/document_forms.h"

#include <gtest/gtest.h>

namespace sumlet {
namespace {

// Both result conventions, "?" and "", mean no result, so such a line is written bare. The other
// results all end in one column: the longest line plus two spaces plus the longest result, with €
// counted as one character. In the first case that is 10 + 2 + 5 = 17.
TEST(DocumentForms, RightAlignsResultsInOneColumn) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> results;
    const char* expected;
  };
  const Case cases[] = {
      // sumlet-cli's results, "?" where a line has none.
      {{"1+1", "price in €", "notes"}, {"2", "12.50", "?"}, "1+1             2\nprice in €  12.50\nnotes\n"},
      // The window's, "" where a line has none.
      {{"Trip", "Flights 250", "sum"}, {"", "250", "379.98"}, "Trip\nFlights 250     250\nsum          379.98\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(aligned_document(c.lines, c.results), c.expected);
}

TEST(DocumentForms, MarkdownTableEscapesCellMarkers) {
  EXPECT_EQ(markdown_document({"a | b", "", "x \\ 2"}, {"3", "?", ""}),
            "| Line | Result |\n"
            "|---|--:|\n"
            "| a \\| b | 3 |\n"
            "|  |  |\n"
            "| x \\\\ 2 |  |\n");
}

// Only fields holding a comma or a quote are quoted, and inner quotes are doubled. A "?" result
// becomes an empty field, and every row, the header included, ends in CRLF.
TEST(DocumentForms, CsvQuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(csv_document({"rent 1,200", "say \"hi\"", "total"}, {"1,200", "?", "9"}),
            "line,result\r\n"
            "\"rent 1,200\",\"1,200\"\r\n"
            "\"say \"\"hi\"\"\",\r\n"
            "total,9\r\n");
}

}  // namespace
}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "cli/cli_options.h"
#include "cli/document_lines.h"

namespace sumlet::cli {
namespace {

// parse_cli_options answers a variant: CliOptions when the arguments are usable, or a message
// string when they are not. Repeated "--rates" keeps every file in the order given, and the one
// bare argument becomes document_path. A lone "-" still parses but leaves document_path empty.
TEST(CliOptions, ParsesModesPrecisionRatesAndDocument) {
  auto parsed = parse_cli_options({"--precision", "7", "--rates", "a.json", "--rates", "b.json", "--results", "doc"});
  ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed));
  const auto& options = std::get<CliOptions>(parsed);
  EXPECT_EQ(options.mode, OutputMode::Results);
  EXPECT_EQ(options.precision, 7U);
  EXPECT_EQ(options.rate_files, (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_EQ(options.document_path, "doc");
  EXPECT_EQ(std::get<CliOptions>(parse_cli_options({"-"})).document_path, std::nullopt);
}

// The clock and the zone are kept as the text given. With no arguments at all, now stays empty.
TEST(CliOptions, ParsesTheClockAndZone) {
  auto parsed = parse_cli_options({"--now", "2026-12-16T09:00", "--tz", "Europe/Lisbon", "--json"});
  ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed));
  EXPECT_EQ(std::get<CliOptions>(parsed).now, "2026-12-16T09:00");
  EXPECT_EQ(std::get<CliOptions>(parsed).time_zone, "Europe/Lisbon");
  EXPECT_EQ(std::get<CliOptions>(parse_cli_options({})).now, std::nullopt);
}

// Each list must give the message alternative: a flag missing its value, a precision that is
// negative, fractional or above u32 (99999999999), an unknown flag, two documents, or two output
// modes. "--json" also rejects a document path, "--precision" and "--results".
TEST(CliOptions, UsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {"--precision"},
      {"--precision", "-1"},
      {"--precision", "2.5"},
      {"--precision", "99999999999"},
      {"--rates"},
      {"--now"},
      {"--tz"},
      {"--bogus"},
      {"a", "b"},
      {"--json", "doc"},
      {"--results", "--json"},
      {"--csv", "--markdown"},
      {"--with-results", "--results"},
      {"--json", "--precision", "3"},
      {"--json", "--results"},
  };
  // args[0] names the failing case in the message; every list here has at least one argument, so
  // the index is always valid.
  for (const auto& args : bad) {
    auto parsed = parse_cli_options(args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << args[0];
    EXPECT_EQ(std::get<std::string>(parsed).find('\n'), std::string::npos);
  }
}

// A final newline adds no empty line, "\r\n" counts as one break, and empty text gives no lines. A
// lone "\n", though, gives one empty line.
TEST(DocumentLines, SplitsLikeTheEditor) {
  EXPECT_EQ(split_document(""), std::vector<std::string>{});
  EXPECT_EQ(split_document("a\nb\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(split_document("a\r\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(split_document("\n"), (std::vector<std::string>{""}));
}

TEST(CliOptions, OutputModes) {
  const std::pair<const char*, OutputMode> modes[] = {{"--with-results", OutputMode::Aligned},
                                                      {"--markdown", OutputMode::Markdown},
                                                      {"--csv", OutputMode::Csv},
                                                      {"--results", OutputMode::Results}};
  // Each flag is given twice to show that repeating a mode is accepted, while mixing two different
  // modes is a usage error.
  for (const auto& [option, mode] : modes) {
    SCOPED_TRACE(option);
    EXPECT_EQ(std::get<CliOptions>(parse_cli_options({option, option, "doc"})).mode, mode);
  }
}

}  // namespace
}  // namespace sumlet::cli

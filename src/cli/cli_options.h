// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sumlet::cli {

// Aligned, Markdown and Csv print each line with its result; Results prints the results alone.
enum class OutputMode { Aligned, Markdown, Csv, Results, Json, Help };

struct CliOptions {
  OutputMode mode = OutputMode::Aligned;
  std::uint32_t precision = 2;
  std::vector<std::string> rate_files;
  std::optional<std::string> document_path;  // standard input when absent
  std::optional<std::string> now;            // the fixed moment "now" stands for
  std::optional<std::string> time_zone;      // the local zone, an IANA name
  std::optional<std::string> locale;         // whose number format; the environment's when absent
  bool group_digits = false;
};

// The options, or a one-line usage error.
std::variant<CliOptions, std::string> parse_cli_options(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace sumlet::cli

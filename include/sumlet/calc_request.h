// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sumlet {

struct FormatOptions {
  // Most callers name the precision alone.
  FormatOptions(std::uint32_t precision = 2, std::string locale = {}, bool group_digits = false)
      : precision(precision), locale(std::move(locale)), group_digits(group_digits) {}

  // Fractional digits shown at most.
  std::uint32_t precision;
  // The locale whose number format lines are read and results shown in
  // ("de_DE", "fr_FR.UTF-8"); empty, or a locale ICU does not know, is the
  // point format every line was read in before.
  std::string locale;
  // Results' integer digits grouped by threes with the locale's sign ("1,250,000.00").
  bool group_digits;

  friend bool operator==(const FormatOptions&, const FormatOptions&) = default;
};

// A calculation request: the document's lines and how to format results.
struct CalcInput {
  std::vector<std::string> input;
  std::optional<FormatOptions> options;
};

struct CalcResult {
  std::optional<std::string> value;
  std::optional<std::string> error;
};

struct CalcOutput {
  std::vector<CalcResult> result;
};

// Reads a request. Records may be objects or arrays of their fields in order;
// unknown keys are ignored, duplicated keys rejected, nothing but white space
// may follow. A failure carries the reader's message with line and column.
std::variant<CalcInput, std::string> parse_calc_input(std::string_view json);

// JSON text with what no string can hold made readable without moving a byte:
// an escaped surrogate without its pair becomes an escaped U+FFFD, an
// ill-formed UTF-8 byte a "?". `mended`, when given, gets the offset of each
// change, in order. A page's broken paste then costs its own line, not the
// request.
std::string readable_json(std::string_view text, std::vector<std::size_t>* mended = nullptr);

// Compact JSON with keys in record order.
std::string write_calc_output(const CalcOutput& output);
std::string write_calc_result(const CalcResult& result);

}  // namespace sumlet

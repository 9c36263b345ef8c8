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
  // Answer each line's tokens too.
  bool tokens = false;

  friend bool operator==(const FormatOptions&, const FormatOptions&) = default;
};

// An edit of the document the calculator answered last, for an editor that sends only what it changed:
// the request's lines replace lines [start, start + removed) of the document of revision `base`. A base of 0
// names no document: the lines are the whole document.
struct DocumentEdit {
  std::uint64_t base = 0;
  std::uint64_t start = 0;
  std::uint64_t removed = 0;
};

// A calculation request: the document's lines (or, with `edit`, the lines an edit puts in) and how to format
// results.
struct CalcInput {
  std::vector<std::string> input;
  std::optional<FormatOptions> options;
  std::optional<DocumentEdit> edit = std::nullopt;
};

// What a stretch of a line was read as, for an editor to colour it by.
enum class TokenKind : std::uint8_t { Number, Unit, Currency, Operator, Function, Variable, Date, Comment, Label };

std::string_view token_kind_name(TokenKind kind);

// A stretch of a line, in bytes from the line's start.
struct LineToken {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  TokenKind kind = TokenKind::Number;

  friend bool operator==(const LineToken&, const LineToken&) = default;
};

struct CalcResult {
  std::optional<std::string> value;
  std::optional<std::string> error;
  // In the line's order; only when the options ask for them.
  std::optional<std::vector<LineToken>> tokens = std::nullopt;

  friend bool operator==(const CalcResult&, const CalcResult&) = default;
};

struct CalcOutput {
  std::vector<CalcResult> result;
};

// The answer to an edit: the edited document's revision (the next edit's base) and length, and the result of
// each line the edit put in and of each other line whose result differs from its result before the edit. Revision 0:
// the edit's base was not the last document, so nothing was calculated, and the editor sends its whole document.
struct CalcChanges {
  struct Changed {
    std::uint64_t line = 0;
    CalcResult result;
  };
  std::uint64_t revision = 0;
  std::uint64_t lines = 0;
  std::vector<Changed> changed;
};

// Reads a request. Records may be objects or arrays of their fields in order (`edit` only by its name);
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
// {"revision": R, "lines": N, "changed": [[line, {"value", "error"}], ...]}
std::string write_calc_changes(const CalcChanges& changes);

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "sumlet/document_forms.h"

#include <algorithm>

namespace sumlet {

namespace {

// Code points, which is what a terminal column counts for most text.
std::size_t display_width(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string markdown_cell(std::string_view text) {
  std::string cell;
  for (char c : text) {
    // A pipe or backslash gets a backslash before it, so "a|b" becomes "a\|b" and cannot split the
    // row.
    if (c == '|' || c == '\\') cell += '\\';
    cell += c;
  }
  return cell;
}

std::string csv_field(std::string_view text) {
  // A field is quoted only when it holds a comma, quote, CR or LF, and any quote inside is
  // doubled: "x" becomes """x""".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

// An empty result or a lone "?" counts as no result and is left blank in every form.
bool has_result(const std::string& result) { return !result.empty() && result != "?"; }

std::string_view shown_result(const std::string& result) {
  return has_result(result) ? std::string_view(result) : std::string_view();
}

}  // namespace

// Reads results[i] for each line, so `results` must be at least as long as `lines`.
std::string aligned_document(const std::vector<std::string>& lines, const std::vector<std::string>& results) {
  std::size_t line_width = 0;
  std::size_t result_width = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    line_width = std::max(line_width, display_width(lines[i]));
    if (has_result(results[i])) result_width = std::max(result_width, display_width(results[i]));
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    if (has_result(results[i])) {
      // Results are right-aligned in a column two spaces past the widest line. Example: lines "a"
      // and "bbb" with results "1" and "22" give "a     1" (3-1+2+2-1 = 5 spaces) and "bbb  22".
      out.append(line_width - display_width(lines[i]) + 2 + result_width - display_width(results[i]), ' ');
      out += results[i];
    }
    out += '\n';
  }
  return out;
}

std::string markdown_document(const std::vector<std::string>& lines, const std::vector<std::string>& results) {
  // The "--:" separator right-aligns the Result column.
  std::string out = "| Line | Result |\n|---|--:|\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += "| " + markdown_cell(lines[i]) + " | " + markdown_cell(shown_result(results[i])) + " |\n";
  }
  return out;
}

std::string csv_document(const std::vector<std::string>& lines, const std::vector<std::string>& results) {
  // Rows end in CRLF, with a header row first.
  std::string out = "line,result\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += csv_field(lines[i]) + "," + csv_field(shown_result(results[i])) + "\r\n";
  }
  return out;
}

}  // namespace sumlet

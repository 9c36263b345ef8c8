// SPDX-License-Identifier: MIT
#include "pipeline/extractors/point_number_scan.h"

#include <algorithm>

namespace sumlet {

namespace {

// The pattern's classes within ASCII, where Unicode adds nothing to \d and \s.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_x(char c) { return c == 'x' || c == 'X'; }

// kNumberFirstSign at i.
bool first_sign_at(std::string_view text, std::size_t i) {
  if (!is_digit(text[i]) && text[i] != '.') return false;
  if (i == 0) return true;
  const char before = text[i - 1];
  if (!is_x(before)) return !(is_letter(before) || before == '_' || is_digit(before) || before == '.' || before == ',');
  // An "x" right before keeps the sign from starting a number where it ends a
  // word, opens the line, or follows white space after other than a digit.
  if (i == 1) return false;
  const char second = text[i - 2];
  if (is_letter(second) || second == '_') return false;
  return !(i >= 3 && is_space(second) && !is_digit(text[i - 3]));
}

// The end of kPointNumberRest from `at`: each repetition is decided by the
// next byte past white space, so the greedy loop never backtracks.
std::size_t rest_end(std::string_view text, std::size_t at) {
  const std::size_t n = text.size();
  for (;;) {
    std::size_t next = at;
    while (next < n && is_space(text[next])) ++next;
    if (next < n && (is_digit(text[next]) || text[next] == '.')) {
      at = next + 1;
    } else if (next < n && text[next] == ',' && !(next + 1 < n && is_space(text[next + 1]))) {
      at = next + 1;
    } else if (at + 1 < n && text[at] == '_' && is_digit(text[at + 1])) {
      at += 1;
    } else {
      return at;
    }
  }
}

}  // namespace

std::optional<std::vector<TextSpan>> scan_ascii_point_numbers(std::string_view text) {
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    return std::nullopt;
  }
  std::vector<TextSpan> spans;
  for (std::size_t i = 0; i < text.size();) {
    if (!first_sign_at(text, i)) {
      ++i;
      continue;
    }
    const std::size_t end = rest_end(text, i + 1);
    spans.push_back({i, end - i});
    i = end;
  }
  return spans;
}

}  // namespace sumlet

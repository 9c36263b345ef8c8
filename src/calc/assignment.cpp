// SPDX-License-Identifier: MIT
#include "calc/assignment.h"

namespace sumlet {

namespace {

// Bytes of multi-byte UTF-8 characters count as letters, so "café" is a name.
bool is_name_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }
bool is_space(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<Assignment> parse_assignment(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && is_space(line[i])) ++i;
  // Words up to the separator, kept single-spaced as the phrase search reads them.
  std::string name;
  while (i == line.size() || (line[i] != '=' && line[i] != ':')) {
    if (i == line.size() || !is_name_start(line[i])) return std::nullopt;
    const std::size_t word_start = i;
    while (i < line.size() && is_name_char(line[i])) ++i;
    if (!name.empty()) name.push_back(' ');
    name.append(line.substr(word_start, i - word_start));
    while (i < line.size() && is_space(line[i])) ++i;
  }
  ++i;
  if (i < line.size() && (line[i] == '=' || line[i] == ':')) return std::nullopt;
  std::string_view expression = line.substr(i);
  if (expression.find_first_not_of(" \t\r") == std::string_view::npos) return std::nullopt;

  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return Assignment{std::move(name), expression};
}

}  // namespace sumlet

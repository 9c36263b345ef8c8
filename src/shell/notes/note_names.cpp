// SPDX-License-Identifier: MIT
#include "notes/note_names.h"

#include <string>

namespace sumlet::shell {
namespace {

constexpr std::size_t kMaxStemBytes = 60;
constexpr std::string_view kExtension = ".txt";
constexpr std::string_view kUnsafe = "/\\:*?\"<>|";

// A UTF-8 continuation byte has the bit pattern 10xxxxxx, so masking the top two bits and
// comparing with 0x80 finds bytes that sit inside a character.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string_view first_line(std::string_view text) { return text.substr(0, text.find('\n')); }

}  // namespace

std::string note_stem(std::string_view text) {
  std::string stem;
  bool pending_space = false;
  for (char c : first_line(text)) {
    const bool space = static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ' ' || kUnsafe.find(c) != kUnsafe.npos;
    if (space) {
      // Control characters, spaces and unsafe characters only mark a gap, and one space is added
      // before the next kept character. Leading and trailing runs therefore vanish and inner runs
      // become one space, so "a  /b " gives "a b".
      pending_space = !stem.empty();
      continue;
    }
    // Dots are dropped until a first character is kept, so ". . .x" gives "x" and the stem never
    // starts hidden.
    if (c == '.' && stem.empty()) continue;
    if (pending_space) stem += ' ';
    pending_space = false;
    stem += c;
  }
  if (stem.size() > kMaxStemBytes) {
    // Backing up from byte 60 past continuation bytes puts the cut at the start of a character.
    // Trailing spaces the cut exposes are then trimmed.
    std::size_t end = kMaxStemBytes;
    while (end > 0 && is_continuation(stem[end])) --end;
    stem.resize(end);
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  }
  return stem.empty() ? "Untitled" : stem;
}

std::string numbered_note_name(std::string_view stem, int number) {
  return std::string(stem) + (number > 1 ? " " + std::to_string(number) : "") + std::string(kExtension);
}

bool is_note_name(std::string_view name) {
  return name.size() > kExtension.size() && name.ends_with(kExtension) && !name.starts_with('.') &&
         name.find('/') == name.npos && name.find('\0') == name.npos;
}

std::string unnumbered_stem(std::string_view name) {
  if (name.ends_with(kExtension)) name.remove_suffix(kExtension.size());
  const auto space = name.rfind(' ');
  if (space == name.npos || space + 1 == name.size()) return std::string(name);
  const std::string_view number = name.substr(space + 1);
  // Only digits without a leading zero count as a clash number, so "Trip 2" gives "Trip" while
  // "Trip 02" and "Trip x" stay whole.
  const bool numbered = number.find_first_not_of("0123456789") == number.npos && number[0] != '0';
  return std::string(numbered ? name.substr(0, space) : name);
}

}  // namespace sumlet::shell

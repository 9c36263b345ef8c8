// SPDX-License-Identifier: MIT
#include "pipeline/recognition/note_marks.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>

namespace sumlet {

namespace {

constexpr std::string_view kOpenCurlyQuote = "\u201C";
constexpr std::string_view kCloseCurlyQuote = "\u201D";

struct Stretch {
  std::size_t start;
  std::size_t end;
};
using Stretches = boost::container::small_vector<Stretch, 4>;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The stretches of the line its marks make text.
Stretches marked_text(std::string_view line) {
  Stretches text;
  const std::size_t first = line.find_first_not_of(" \t");
  if (first != std::string_view::npos && line[first] == '#') {
    text.push_back({0, line.size()});
    return text;
  }
  bool letter_before = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
      text.push_back({i, line.size()});
      break;
    }
    if (c == '"' && (i == 0 || !is_digit(line[i - 1]))) {
      if (const std::size_t close = line.find('"', i + 1); close != std::string_view::npos) {
        text.push_back({i, close + 1});
        i = close;
        continue;
      }
    }
    if (line.substr(i).starts_with(kOpenCurlyQuote)) {
      if (const std::size_t close = line.find(kCloseCurlyQuote, i); close != std::string_view::npos) {
        text.push_back({i, close + kCloseCurlyQuote.size()});
        i = close + kCloseCurlyQuote.size() - 1;
        continue;
      }
    }
    if (c == ':' && letter_before && (i + 1 == line.size() || is_blank(line[i + 1]))) text.push_back({0, i + 1});
    letter_before = letter_before || is_letter(c);
  }
  return text;
}

}  // namespace

bool NoteMarks::evaluate(ElementList& list, const EvalContext&) const {
  if (list.empty()) return false;
  const std::string_view line = list.elements.front().attr_text.substr.text;
  // Most lines carry none of the marks: one look finds that.
  if (line.find_first_of("#/\":\xE2") == std::string_view::npos) return false;
  const Stretches text = marked_text(line);
  if (text.empty()) return false;
  auto in_text = [&text](const Substr& token) {
    return std::any_of(text.begin(), text.end(), [&token](const Stretch& stretch) {
      return token.start < stretch.end && (token.len == 0 ? token.start >= stretch.start : token.end() > stretch.start);
    });
  };
  const std::size_t before = list.size();
  std::erase_if(list.elements, [&in_text](const Element& token) { return in_text(token.attr_text.substr); });
  return list.size() != before;
}

}  // namespace sumlet

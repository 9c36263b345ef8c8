// SPDX-License-Identifier: MIT
#include "pipeline/recognition/note_marks.h"

#include <algorithm>
#include <array>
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

// The bytes that may begin a mark: every line is read through this table.
constexpr std::array<bool, 256> kMarkBytes = [] {
  std::array<bool, 256> marks{};
  for (char c : {'#', '/', '"', ':', kOpenCurlyQuote[0]}) marks[static_cast<unsigned char>(c)] = true;
  return marks;
}();

// The stretches of the line its marks make text.
Stretches marked_text(std::string_view line) {
  Stretches text;
  const std::size_t first = line.find_first_not_of(" \t");
  if (first != std::string_view::npos && line[first] == '#') {
    text.push_back({0, line.size()});
    return text;
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (!kMarkBytes[static_cast<unsigned char>(c)]) continue;
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
      text.push_back({i, line.size()});
      break;
    }
    if (c == '"' && (i == 0 || !is_digit(line[i - 1]))) {
      if (const std::size_t close = line.find('"', i + 1); close != std::string_view::npos) {
        text.push_back({i, close + 1});
        i = close;
      }
    } else if (line.substr(i).starts_with(kOpenCurlyQuote)) {
      if (const std::size_t close = line.find(kCloseCurlyQuote, i); close != std::string_view::npos) {
        text.push_back({i, close + kCloseCurlyQuote.size()});
        i = close + kCloseCurlyQuote.size() - 1;
      }
    } else if (c == ':' && (i + 1 == line.size() || is_blank(line[i + 1])) &&
               std::any_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(i), is_letter)) {
      text.push_back({0, i + 1});
    }
  }
  return text;
}

}  // namespace

bool NoteMarks::evaluate(ElementList& list, const EvalContext&) const {
  if (list.empty()) return false;
  const Stretches text = marked_text(list.elements.front().attr_text.substr.text);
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

// SPDX-License-Identifier: MIT
#include "pipeline/recognition/note_marks.h"

#include <algorithm>
#include <array>
#include <boost/container/small_vector.hpp>
#include <optional>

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

// The stretches of the line its marks make text, in line order and apart.
Stretches marked_text(std::string_view line) {
  Stretches text;
  const std::size_t first = line.find_first_not_of(" \t");
  if (first != std::string_view::npos && line[first] == '#') {
    text.push_back({0, line.size()});
    return text;
  }
  std::optional<std::size_t> first_letter;
  std::size_t label_end = 0;
  bool curly_closes = true;  // until a search finds no closing quote after some point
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
    } else if (curly_closes && line.substr(i).starts_with(kOpenCurlyQuote)) {
      const std::size_t close = line.find(kCloseCurlyQuote, i);
      curly_closes = close != std::string_view::npos;
      if (curly_closes) {
        text.push_back({i, close + kCloseCurlyQuote.size()});
        i = close + kCloseCurlyQuote.size() - 1;
      }
    } else if (c == ':' && (i + 1 == line.size() || is_blank(line[i + 1]))) {
      // Looked for once, so that a line of many colons stays one pass.
      if (!first_letter)
        first_letter = static_cast<std::size_t>(std::find_if(line.begin(), line.end(), is_letter) - line.begin());
      if (*first_letter < i) label_end = i + 1;
    }
  }
  if (label_end == 0) return text;
  // Quotes in the label are part of it; nothing else the loop saw comes before its colon.
  text.erase(std::remove_if(text.begin(), text.end(),
                            [label_end](const Stretch& stretch) { return stretch.end <= label_end; }),
             text.end());
  text.insert(text.begin(), Stretch{0, label_end});
  return text;
}

}  // namespace

bool NoteMarks::evaluate(ElementList& list, const EvalContext&) const {
  if (list.empty()) return false;
  const Stretches text = marked_text(list.elements.front().attr_text.substr.text);
  if (text.empty()) return false;
  // Tokens and stretches both come in line order: one walk over each.
  auto stretch = text.begin();
  auto in_text = [&](const Substr& token) {
    while (stretch != text.end() && stretch->end <= token.start) ++stretch;
    return stretch != text.end() && (token.len == 0 ? token.start >= stretch->start : token.end() > stretch->start);
  };
  const std::size_t before = list.size();
  erase_if(list.elements, [&in_text](const Element& token) { return in_text(token.attr_text.substr); });
  return list.size() != before;
}

}  // namespace sumlet

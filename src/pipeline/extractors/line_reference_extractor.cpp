// SPDX-License-Identifier: MIT
#include "pipeline/extractors/line_reference_extractor.h"

#include <charconv>

#include "pipeline/extractors/candidate_priority.h"

namespace sumlet {

namespace {

constexpr std::string_view kWord = "line";

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Bytes at or above 0x80 count as word characters, so UTF-8 letters also bound the word.
bool is_word_char(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool is_word_at(std::string_view text, std::size_t at) {
  // The size test keeps the letter loop inside the text; a word character just before rejects
  // matches such as "inline".
  if (text.size() - at < kWord.size() || (at > 0 && is_word_char(text[at - 1]))) return false;
  for (std::size_t i = 0; i < kWord.size(); ++i) {
    // OR-ing 0x20 folds ASCII capitals, so "Line" and "LINE" match too.
    if ((text[at + i] | 0x20) != kWord[i]) return false;
  }
  return true;
}

// The end of the line number after the word at `at`, or 0 when no number
// follows as a word of its own: "line 3rd" and "line 3.5" name no line.
std::size_t number_end(std::string_view text, std::size_t at) {
  std::size_t i = at + kWord.size();
  // At most one space may separate the word from its digits, and "line3" also counts.
  if (i < text.size() && text[i] == ' ') ++i;
  const std::size_t digits = i;
  while (i < text.size() && is_digit(text[i])) ++i;
  if (i == digits) return 0;
  if (i < text.size() && (is_word_char(text[i]) || (text[i] == '.' && i + 1 < text.size() && is_digit(text[i + 1]))))
    return 0;
  return i;
}

}  // namespace

// Scans the first element's text for every "line N" and returns each as a Var token carrying that
// line's value.
std::optional<ElementList> LineReferenceExtractor::extract(const ElementList& list, const EvalContext& context) const {
  if (list.empty()) return std::nullopt;
  const Substr& line = list.elements.front().attr_text.substr;
  const std::string_view text = line.str();
  std::optional<ElementList> found;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((text[at] | 0x20) != kWord[0] || !is_word_at(text, at)) continue;
    const std::size_t end = number_end(text, at);
    if (end == 0) continue;
    std::size_t digits = end;
    while (is_digit(text[digits - 1])) --digits;
    std::size_t number = 0;
    // A number beyond any line's names none.
    if (std::from_chars(text.data() + digits, text.data() + end, number).ec != std::errc()) number = 0;
    Value value = context.data.line_value(number);
    // An empty line value still gives a token, holding an error value.
    if (value.empty()) value = Value::with_error();
    value.set(AttrKey::priority, candidate_priority::kLineReference);
    if (!found) found.emplace();
    found->elements.push_back(Element{
        std::move(value), AttrText::with_substr_of_kind(Substr{line.text, line.start + at, end - at}, AttrKind::Var)});
    // Resumes after the number; the loop's increment lands on `end`.
    at = end - 1;
  }
  return found;
}

}  // namespace sumlet

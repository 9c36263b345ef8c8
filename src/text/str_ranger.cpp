// SPDX-License-Identifier: MIT
#include "text/str_ranger.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace sumlet {

namespace {

// Compiled once and shared: every ranger uses the same three patterns.
const Regex& shared_regex(int which) {
  static const Regex word(R"(\S+)");
  // A question mark parts words ("in a gallon?"), and beyond ASCII, the signs
  // of multiplication, division and minus do too: "kg·m".
  static const Regex operator_char(R"([\$\+\-\*/!\^%():?\x{00D7}\x{00B7}\x{2219}\x{00F7}\x{2212}])");
  static const Regex digits(R"([\d]+)");
  return which == 0 ? word : (which == 1 ? operator_char : digits);
}

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Within ASCII the three patterns reduce to these byte classes: Unicode white
// space and decimal digits add only characters beyond ASCII. Looked up in a
// table, since every byte of every line is classified.
enum class ByteClass : unsigned char { Other, Space, Digit, Operator };

constexpr std::array<ByteClass, 128> kByteClasses = [] {
  std::array<ByteClass, 128> classes{};
  for (char c : std::string_view(" \t\n\v\f\r")) classes[static_cast<std::size_t>(c)] = ByteClass::Space;
  for (char c = '0'; c <= '9'; ++c) classes[static_cast<std::size_t>(c)] = ByteClass::Digit;
  for (char c : std::string_view("$+-*/!^%():?")) classes[static_cast<std::size_t>(c)] = ByteClass::Operator;
  return classes;
}();

// For ASCII bytes only.
ByteClass byte_class(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }
bool is_ascii_space(char c) { return byte_class(c) == ByteClass::Space; }

// Cuts a run without white space as the operator and digit patterns would:
// each operator character alone, then runs of digits and runs of the rest.
void cut_ascii_word(const Substr& word, std::vector<Substr>& out) {
  std::string_view text = word.str();
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i + 1;
    const ByteClass piece = byte_class(text[i]);
    if (piece != ByteClass::Operator) {
      while (end < text.size() && byte_class(text[end]) == piece) ++end;
    }
    out.push_back(Substr{word.text, word.start + i, end - i});
    i = end;
  }
}

}  // namespace

StrRanger::StrRanger() : word_(shared_regex(0)), operator_char_(shared_regex(1)), digits_(shared_regex(2)) {}

std::vector<Substr> StrRanger::substrs_for_regex_in_substr(const Substr& substr, const Regex& regex) {
  std::vector<Substr> out;
  for (const TextSpan& span : regex.find_all(substr.str())) {
    out.push_back(Substr{substr.text, substr.start + span.start, span.len});
  }
  return out;
}

std::vector<Substr> StrRanger::regex_split(const Substr& substr, const Regex& regex) {
  std::vector<Substr> out;
  std::vector<TextSpan> spans = regex.find_all(substr.str());
  if (spans.empty()) return out;
  std::size_t cursor = 0;
  for (const TextSpan& span : spans) {
    if (span.start > cursor) out.push_back(Substr{substr.text, substr.start + cursor, span.start - cursor});
    out.push_back(Substr{substr.text, substr.start + span.start, span.len});
    cursor = span.start + span.len;
  }
  if (cursor < substr.len) out.push_back(Substr{substr.text, substr.start + cursor, substr.len - cursor});
  return out;
}

void StrRanger::cut_word(const Substr& word, std::vector<Substr>& out) const {
  if (is_ascii(word.str())) {
    cut_ascii_word(word, out);
    return;
  }
  std::vector<Substr> pieces = regex_split(word, operator_char_);
  if (pieces.empty()) pieces.push_back(word);
  for (const Substr& piece : pieces) {
    std::vector<Substr> split = regex_split(piece, digits_);
    if (split.empty()) {
      out.push_back(piece);
    } else {
      out.insert(out.end(), split.begin(), split.end());
    }
  }
}

std::vector<Substr> StrRanger::words_substr(const Substr& substr) const {
  std::vector<Substr> words;
  cut_words(substr, words);
  return words;
}

void StrRanger::cut_words(const Substr& substr, std::vector<Substr>& out) const {
  const std::size_t before = out.size();
  // Every line is cut for the phrase tables, so plain ASCII, by far the most
  // common text, is scanned by hand; the patterns handle the rest of Unicode.
  if (is_ascii(substr.str())) {
    std::string_view text = substr.str();
    for (std::size_t i = 0; i < text.size();) {
      if (is_ascii_space(text[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && !is_ascii_space(text[end])) ++end;
      cut_ascii_word(Substr{substr.text, substr.start + i, end - i}, out);
      i = end;
    }
  } else {
    for (const Substr& word : substrs_for_regex_in_substr(substr, word_)) cut_word(word, out);
  }
  if (out.size() == before) out.push_back(substr);
}

}  // namespace sumlet

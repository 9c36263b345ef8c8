/*
 * Splits a range of text into tokens in three passes: runs of non-space, then each run cut at
 * operator characters, then each piece cut at digit runs. Each cut keeps both the matches and the
 * text between them as pieces, all pointing into the same text by start and length. For example
 * "a12b+c" gives "a12b", "+", "c" after the operator pass and then "a", "12", "b", "+", "c".
 */
#include "str_ranger.h"

namespace sumlet {

namespace {

// Compiled once and shared: every ranger uses the same three patterns.
const Regex& shared_regex(int which) {
  // Index 0 is the word pattern and 1 the operator pattern; any other value gets the digit
  // pattern.
  static const Regex word(R"(\S+)");
  static const Regex operator_char(R"([\$\+\-\*/!\^%():])");
  static const Regex digits(R"([\d]+)");
  return which == 0 ? word : (which == 1 ? operator_char : digits);
}

// Replaces each piece by its split, keeping pieces the expression does not cut.
std::vector<Substr> split_each(const std::vector<Substr>& pieces, const Regex& regex) {
  std::vector<Substr> out;
  out.reserve(pieces.size());
  for (const Substr& piece : pieces) {
    std::vector<Substr> split = StrRanger::regex_split(piece, regex);
    if (split.empty()) {
      out.push_back(piece);
    } else {
      out.insert(out.end(), split.begin(), split.end());
    }
  }
  return out;
}

}  // namespace

StrRanger::StrRanger() : word_(shared_regex(0)), operator_char_(shared_regex(1)), digits_(shared_regex(2)) {}

// find_all reports offsets within the piece, so the piece's own start is added to place each match
// in the whole text.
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
  // An empty result means no match, which split_each takes as keeping the piece whole.
  if (spans.empty()) return out;
  std::size_t cursor = 0;
  for (const TextSpan& span : spans) {
    // Only a real gap becomes a piece, so matches that touch leave no empty pieces between them.
    if (span.start > cursor) out.push_back(Substr{substr.text, substr.start + cursor, span.start - cursor});
    out.push_back(Substr{substr.text, substr.start + span.start, span.len});
    cursor = span.start + span.len;
  }
  if (cursor < substr.len) out.push_back(Substr{substr.text, substr.start + cursor, substr.len - cursor});
  return out;
}

std::vector<Substr> StrRanger::words_substr(const Substr& substr) const {
  std::vector<Substr> words = substrs_for_regex_in_substr(substr, word_);
  // Empty or all-space input comes back as itself, a single piece.
  if (words.empty()) return {substr};
  return split_each(split_each(words, operator_char_), digits_);
}

}  // namespace sumlet

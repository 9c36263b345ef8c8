#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "attr_text.h"
#include "str_ranger.h"
#include "text_hash.h"

namespace sumlet {

struct PhraseMatch {
  std::string_view key;  // owned by the detector
  Substr substr;         // first word to last word of the run, spaces between included
};

// A table of known phrases, and the search for them in a line: runs of words,
// longest first, folding case only on the input side.
class PhraseDetector {
 public:
  // Normalises the phrase into single-spaced words; the first key registered for a phrase wins.
  void add_phrase_for(std::string_view key, std::string_view phrase);
  // Stores the phrase exactly as given; callers pass normalised text.
  void add_normalized_phrase_for(std::string_view key, std::string_view phrase);

  std::vector<PhraseMatch> matches(const Substr& substr) const;

  bool empty() const { return phrases_.empty(); }

 private:
  const std::string* find(std::string_view phrase) const;
  // The most words of a phrase that begins with the window's first word; 0 for none.
  std::size_t reach_from(std::string_view word) const;

  StrRanger ranger_;
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> phrases_;
  // No window of more words than the longest phrase can match, so none is tried.
  std::size_t longest_phrase_words_ = 0;
  // First word of the phrases to their most words: most windows begin with a
  // word no phrase begins with, and are passed over after one lookup.
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> reach_;
};

// Full Unicode lower-casing, independent of locale.
std::string to_lower(std::string_view text);
// The same, appended to out.
void append_lower(std::string& out, std::string_view text);

}  // namespace sumlet

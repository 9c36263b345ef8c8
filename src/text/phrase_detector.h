// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text_hash.h"
#include "line/attr_text.h"
#include "line/interned_text.h"
#include "text/phrase_reach.h"
#include "text/str_ranger.h"

namespace sumlet {

struct PhraseMatch {
  InternedText key;
  Substr substr;  // first word to last word of the run, spaces between included
};

// A table of known phrases, and the search for them in a line: runs of words,
// longest first, folding case only on the input side.
class PhraseDetector {
 public:
  // Normalises the phrase into single-spaced words; the first key registered for a phrase wins.
  void add_phrase_for(std::string_view key, std::string_view phrase);
  // Whether adding the phrase would change nothing: it is there already, for some key.
  bool has_phrase(std::string_view phrase) const;
  // Stores the phrase exactly as given; callers pass normalised text. A phrase
  // that does not fold is found only as written, never in a lower-cased line
  // ("M" is not the metre's "m").
  void add_normalized_phrase_for(std::string_view key, std::string_view phrase, bool folds = true);
  // The key of a phrase given as normalised text, as written or lower-cased; null for none.
  const InternedText* find_phrase(std::string_view text) const;

  std::vector<PhraseMatch> matches(const Substr& substr) const;

  bool empty() const { return phrases_.empty(); }

 private:
  struct Phrase {
    std::string text;
    InternedText key;  // interned once here, not for every match
    bool folds;
  };

  // Single-spaced words.
  std::string normalize(std::string_view phrase) const;
  // The phrase with the given text and hash; null for none.
  const Phrase* find(std::string_view text, ChainedHash hash) const;
  // The key of the phrase found in the lower-cased text, unless it must match as written.
  const InternedText* find_folded(std::string_view lowered, ChainedHash hash) const;

  StrRanger ranger_;
  // Keyed by the hash of the text, which a line's words give without reading
  // the text again; unequal texts of one hash share the key.
  std::unordered_multimap<std::uint64_t, Phrase> phrases_;
  // Most windows begin with a word no phrase begins with, and are passed
  // over after one lookup here.
  PhraseReach reach_;
};

// Full Unicode lower-casing, independent of locale.
std::string to_lower(std::string_view text);
// The same, appended to out.
void append_lower(std::string& out, std::string_view text);

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "line/attr_text.h"
#include "text/compiled_regex.h"

namespace sumlet {

// Cuts a range of a line into words and pieces, always as ranges of the line,
// so every recognised word keeps its exact position.
class StrRanger {
 public:
  StrRanger();

  // Every successive match of the expression in the range.
  static std::vector<Substr> substrs_for_regex_in_substr(const Substr& substr, const Regex& regex);
  // The range cut at every match, matches kept; empty when nothing matches.
  static std::vector<Substr> regex_split(const Substr& substr, const Regex& regex);

  // Runs of non-space characters, then split at operator characters and at
  // runs of digits: "5kg" gives 5 and kg, "km/h" gives km, / and h.
  std::vector<Substr> words_substr(const Substr& substr) const;
  // The same words appended to out, whose buffer callers reuse from line to line.
  void cut_words(const Substr& substr, std::vector<Substr>& out) const;

 private:
  // Appends the pieces of one run without white space.
  void cut_word(const Substr& word, std::vector<Substr>& out) const;

  const Regex& word_;
  const Regex& operator_char_;
  const Regex& digits_;
};

}  // namespace sumlet

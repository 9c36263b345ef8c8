// SPDX-License-Identifier: MIT
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/extractors/regex_extractor.h"

namespace sumlet {

// Numbers written in words below a thousand: "seven", "twenty-five", "three
// hundred and two", "a dozen". Thousands and millions follow as scale words
// ("twenty five thousand"). Whether such a word is a number or prose is left
// to ProseWords.
class NumberWordExtractor final : public RegexExtractor {
 public:
  struct Words {
    std::vector<std::string> ones;  // zero to nineteen, in order, lower-case
    std::vector<std::string> tens;  // twenty to ninety, in order
    std::vector<std::string> hundred;
    std::vector<std::string> dozen;
    std::vector<std::string> joins;  // "and", inside a number
  };
  explicit NumberWordExtractor(const Words& words);

  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;

 private:
  // Whether a number word may begin anywhere in the text: most lines hold
  // none of their openings and are not searched with the pattern.
  bool may_hold_number_word(std::string_view text) const;

  // The first two bytes of every number word, the first lower-cased, as the
  // pattern also takes a capitalised word; a word of one byte is an opening alone.
  std::bitset<256> short_openings_;
  std::bitset<65536> openings_;
};

}  // namespace sumlet

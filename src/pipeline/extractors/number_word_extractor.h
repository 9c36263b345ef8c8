// SPDX-License-Identifier: MIT
#pragma once

#include <string>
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
};

}  // namespace sumlet

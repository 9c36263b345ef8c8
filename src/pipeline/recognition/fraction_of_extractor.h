// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/recognition/regex_extractor.h"

namespace sumlet {

// A fraction of something: "3/5 of 250", "40 is 1/4 of what". The fraction
// before "of" is read as the percentage it is (3/5 is 60 %), so every
// percentage phrase with "of" takes it.
class FractionOfExtractor final : public RegexExtractor {
 public:
  FractionOfExtractor();
};

}  // namespace sumlet

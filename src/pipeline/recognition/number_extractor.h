// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/recognition/regex_extractor.h"

namespace sumlet {

// Plain decimal numbers. Commas and white space group digits and are dropped:
// "1 000,5" is 10005 and "12,345.6" is 12345.6. Numbers beyond the largest
// decimal give an element carrying the error mark.
class NumberExtractor final : public RegexExtractor {
 public:
  NumberExtractor();
};

}  // namespace sumlet

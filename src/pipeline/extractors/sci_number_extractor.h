// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/extractors/regex_extractor.h"

namespace sumlet {

// Scientific notation: "1.5e3", "2E-2". Outranks operators, since its match can
// only overlap one at the exponent's sign. Literals beyond the largest decimal
// give an element carrying the error mark.
class SciNumberExtractor final : public RegexExtractor {
 public:
  SciNumberExtractor();
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/extractors/regex_extractor.h"

namespace sumlet {

// Binary, octal and hexadecimal integer literals: "0b101", "0o17", "0xff".
// Literals of 2^63 and above give an element carrying the error mark.

class BinExtractor final : public RegexExtractor {
 public:
  BinExtractor();
};

class OctExtractor final : public RegexExtractor {
 public:
  OctExtractor();
};

// Outranks the word ranger's cut of "0x10" into 0, x (multiplication) and 10,
// but only where "0x" starts a token: "1920x1080" stays a product.
class HexExtractor final : public RegexExtractor {
 public:
  HexExtractor();
};

}  // namespace sumlet

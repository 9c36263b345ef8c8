// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pipeline/extractors/regex_extractor.h"

namespace sumlet {

// Binary, octal and hexadecimal integer literals: "0b101", "0o17", "0xff".
// Literals of 2^63 and above give an element carrying the error mark.

// A literal opens with a zero and its radix letter: a line without such a
// pair, nearly every line, is not searched with the pattern.
class RadixExtractor : public RegexExtractor {
 public:
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;

 protected:
  // letters: the radix letters the pattern takes after the zero.
  RadixExtractor(std::string_view pattern, TokenConversion convert, std::string type_name, std::string_view letters)
      : RegexExtractor(pattern, std::move(convert), std::move(type_name)), letters_(letters) {}

 private:
  std::string_view letters_;
};

class BinExtractor final : public RadixExtractor {
 public:
  BinExtractor();
};

class OctExtractor final : public RadixExtractor {
 public:
  OctExtractor();
};

// Outranks the word ranger's cut of "0x10" into 0, x (multiplication) and 10,
// but only where "0x" starts a token: "1920x1080" stays a product.
class HexExtractor final : public RadixExtractor {
 public:
  HexExtractor();
};

}  // namespace sumlet

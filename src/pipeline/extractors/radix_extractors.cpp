// SPDX-License-Identifier: MIT
#include "pipeline/extractors/radix_extractors.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "line/repr.h"
#include "pipeline/extractors/candidate_priority.h"

namespace sumlet {

namespace {

// The digits after the two-character prefix, as a signed 64-bit integer, or an
// error element when they do not fit.
TokenConversion radix_literal(int radix, Repr repr, std::int64_t priority) {
  return [=](std::string_view token) -> std::optional<std::pair<Value, AttrKind>> {
    // Digits group with underscores ("0xdead_beef") and, in binary, spaces.
    std::string digits(token.substr(2));
    std::erase_if(digits, [](char c) { return c == '_' || c == ' '; });
    std::int64_t integer = 0;
    bool fits = std::from_chars(digits.data(), digits.data() + digits.size(), integer, radix).ec == std::errc();
    // A literal too large to read must not fall apart into smaller tokens
    // ("0x8000000000000000" would read as 0 times 8000000000000000).
    Value value = fits ? Value().with_int(integer) : Value::with_error();
    if (fits) value.set(AttrKey::repr, static_cast<std::int64_t>(repr));
    value.set(AttrKey::priority, priority);
    return std::pair{std::move(value), AttrKind::Number};
  };
}

}  // namespace

std::optional<ElementList> RadixExtractor::extract(const ElementList& list, const EvalContext& context) const {
  if (list.empty()) return std::nullopt;
  const std::string_view text = list.elements.front().attr_text.substr.str();
  for (std::size_t zero = text.find('0'); zero != std::string_view::npos && zero + 1 < text.size();
       zero = text.find('0', zero + 1)) {
    if (letters_.find(text[zero + 1]) != std::string_view::npos) return RegexExtractor::extract(list, context);
  }
  return ElementList{};
}

BinExtractor::BinExtractor()
    : RadixExtractor(R"(0b([0-1]+(?:_[0-1]+| [0-1]{4}(?![\w.]))*))",
                     radix_literal(2, Repr::Bin, candidate_priority::kBinOctLiteral), "BinExtractor", "b") {}

OctExtractor::OctExtractor()
    : RadixExtractor("0[oO]([0-7]+(?:_[0-7]+)*)", radix_literal(8, Repr::Oct, candidate_priority::kBinOctLiteral),
                     "OctExtractor", "oO") {}

HexExtractor::HexExtractor()
    : RadixExtractor(R"((?<![\p{L}\p{N}._])0[xX]([0-9a-fA-F]+(?:_[0-9a-fA-F]+)*))",
                     radix_literal(16, Repr::Hex, candidate_priority::kHexLiteral), "HexExtractor", "xX") {}

}  // namespace sumlet

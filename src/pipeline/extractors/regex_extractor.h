// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "pipeline/extractors/extractor.h"
#include "text/compiled_regex.h"

namespace sumlet {

// Turns a matched token into its value and mark, or nothing to drop it.
using TokenConversion = std::function<std::optional<std::pair<Value, AttrKind>>(std::string_view)>;

// The tokens of one pattern in the line's text, each converted.
ElementList extract_tokens(const Regex& regex, const ElementList& list, const TokenConversion& convert);
// The same for tokens found otherwise, at the given spans of the line's text.
ElementList extract_tokens(const std::vector<TextSpan>& spans, const ElementList& list, const TokenConversion& convert);

// Finds tokens of one pattern in the line and converts each.
class RegexExtractor : public Extractor {
 public:
  RegexExtractor(std::string_view pattern, TokenConversion convert, std::string type_name);

  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return type_name_; }

 private:
  Regex regex_;
  TokenConversion convert_;
  std::string type_name_;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/extractors/extractor.h"

namespace sumlet {

// "line 3", "Line 3" or "line3": the value of the document's third line. A
// line without a value, the line itself and any line after it have none to
// give: the reference then carries the error mark, and its line shows nothing.
class LineReferenceExtractor final : public Extractor {
 public:
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "LineReferenceExtractor"; }
};

}  // namespace sumlet

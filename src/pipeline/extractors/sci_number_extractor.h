// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/extractors/extractor.h"
#include "text/compiled_regex.h"

namespace sumlet {

// Scientific notation: "1.5e3", "2E-2"; in a comma format "1,5e3". Outranks
// operators, since its match can only overlap one at the exponent's sign.
// Literals beyond the largest decimal give an element carrying the error mark.
class SciNumberExtractor final : public Extractor {
 public:
  SciNumberExtractor();

  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "SciNumberExtractor"; }

 private:
  Regex point_;
  Regex comma_decimal_;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "pipeline/evaluator.h"

namespace sumlet {

// One source of candidates for recognising a line: it reads the line (a list
// holding it as one element) and answers what it recognises in it, overlaps
// allowed; the combiner settles them. Nothing when it finds nothing.
class Extractor {
 public:
  virtual ~Extractor() = default;
  virtual std::optional<ElementList> extract(const ElementList& line, const EvalContext& context) const = 0;
  virtual std::string_view type_name() const = 0;
};

}  // namespace sumlet

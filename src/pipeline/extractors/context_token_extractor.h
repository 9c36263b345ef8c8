// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/extractors/extractor.h"

namespace sumlet {

// Tokens that mean something only beside a number, so they claim no word or
// mark elsewhere: the foot and inch marks (5'11"), "in" as inches after feet
// (5 ft 11 in), "f" and "c" as temperature scales after a number or a
// conversion word (350 f to c), "B" as billions after an amount in a currency
// symbol ($2B), "!" as the factorial right after a number or a group (5!),
// and fuel use written "L/100km", whose "/" divides nothing.
// Scanned by hand: every line is searched, and few hold any of these.
class ContextTokenExtractor final : public Extractor {
 public:
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "ContextTokenExtractor"; }
};

}  // namespace sumlet

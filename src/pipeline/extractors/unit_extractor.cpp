// SPDX-License-Identifier: MIT
#include "pipeline/extractors/unit_extractor.h"

#include "pipeline/extractors/candidate_priority.h"

namespace sumlet {

Value UnitExtractor::value_for(InternedText key, const EvalContext&) const {
  // The kUnit priority lets a unit win over a scale word matching the same words, which sets no
  // priority.
  Value value = Value().with_unit(key);
  value.set(AttrKey::priority, candidate_priority::kUnit);
  return value;
}

}  // namespace sumlet

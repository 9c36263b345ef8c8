// SPDX-License-Identifier: MIT
#include "pipeline/extractors/op_extractor.h"

#include "pipeline/extractors/candidate_priority.h"

namespace sumlet {

// Every operator phrase becomes an op value keyed by its phrase, with the operator priority. The
// context is not used.
Value OpExtractor::value_for(InternedText key, const EvalContext&) const {
  Value value = Value().with_op(key);
  value.set(AttrKey::priority, candidate_priority::kOperator);
  return value;
}

}  // namespace sumlet

/*
 * Gives each operator token priority 20 for settling overlaps between candidates.
 */
#include "pipeline/recognition/op_extractor.h"

namespace sumlet {

Value OpExtractor::value_for(InternedText key, const EvalContext&) const {
  Value value = Value().with_op(key);
  value.set(AttrKey::priority, std::int64_t{20});
  return value;
}

}  // namespace sumlet

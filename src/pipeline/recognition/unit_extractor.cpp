/*
 * Turns a recognised unit name into a value holding only that unit, at priority 10.
 */
#include "pipeline/recognition/unit_extractor.h"

namespace sumlet {

Value UnitExtractor::value_for(InternedText key, const EvalContext&) const {
  Value value = Value().with_unit(key);
  value.set(AttrKey::priority, std::int64_t{10});
  return value;
}

}  // namespace sumlet

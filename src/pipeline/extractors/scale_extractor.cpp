// SPDX-License-Identifier: MIT
#include "pipeline/extractors/scale_extractor.h"

namespace sumlet {

// No priority: where another token with one claims the same words (a unit), that token wins.
Value ScaleExtractor::value_for(InternedText key, const EvalContext&) const { return Value().with_scale(key); }

}  // namespace sumlet

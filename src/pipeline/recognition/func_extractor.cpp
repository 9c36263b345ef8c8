// SPDX-License-Identifier: MIT
#include "pipeline/recognition/func_extractor.h"

namespace sumlet {

// No priority: where another token with one claims the same words, that token wins.
Value FuncExtractor::value_for(InternedText key, const EvalContext&) const { return Value().with_func(key); }

}  // namespace sumlet

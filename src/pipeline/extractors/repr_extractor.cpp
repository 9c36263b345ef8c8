// SPDX-License-Identifier: MIT
#include "pipeline/extractors/repr_extractor.h"

#include "line/repr.h"

namespace sumlet {

Value ReprExtractor::value_for(InternedText key, const EvalContext&) const {
  const std::string& name = key.str();
  // Any other key, "dec" among them, falls to Repr::Dec.
  Repr repr = name == "sci"    ? Repr::Sci
              : name == "bin"  ? Repr::Bin
              : name == "hex"  ? Repr::Hex
              : name == "oct"  ? Repr::Oct
              : name == "frac" ? Repr::Fraction
                               : Repr::Dec;
  Value value;
  // The representation is stored as its integer code under the repr key.
  value.set(AttrKey::repr, static_cast<std::int64_t>(repr));
  return value;
}

}  // namespace sumlet

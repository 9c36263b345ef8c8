/*
 * Turns a detected representation keyword into a value carrying only the chosen display form,
 * stored as an integer under the repr key.
 */
#include "eval/repr_extractor.h"

#include "formatter.h"

namespace sumlet {

Value ReprExtractor::value_for(std::string_view key, const EvalContext&) const {
  // Any key other than sci, bin, hex or oct falls back to decimal.
  Repr repr = key == "sci"   ? Repr::Sci
              : key == "bin" ? Repr::Bin
              : key == "hex" ? Repr::Hex
              : key == "oct" ? Repr::Oct
                             : Repr::Dec;
  Value value;
  value.set(AttrKey::repr, static_cast<std::int64_t>(repr));
  return value;
}

}  // namespace sumlet

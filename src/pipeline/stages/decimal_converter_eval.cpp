#include "pipeline/stages/decimal_converter_eval.h"

#include "matcher/decimal_matcher.h"
#include "matcher/matcher_list.h"
#include "matcher/operations_matcher.h"
#include "matcher/unit_matcher.h"
#include "pipeline/failed_line.h"
#include "registries/op_keys.h"

namespace sumlet {

DecimalConverterEval::DecimalConverterEval(std::shared_ptr<const UnitConverter> converter)
    : matcher_(matcher_list(std::make_unique<DecimalMatcher>(),
                            OperationsMatcher::any_of({std::string(op_key::kConvert)}),
                            std::make_unique<UnitMatcher>())),
      converter_(std::move(converter)) {}

std::optional<ElementList> DecimalConverterEval::evaluate(const ElementList& list, const EvalContext& context) const {
  Matches found = matcher_.matches(list, 0);
  if (found.empty()) return std::nullopt;
  const Match& match = found.front();
  const InternedText* target = list.elements[match.end - 1].value.name(AttrKey::unit);
  if (target == nullptr) return std::nullopt;
  std::optional<Value> converted = converter_->convert(list.elements[match.start].value, *target, context.data);
  // An impossible conversion ("5 m in kg") must not show the unconverted 5.
  if (!converted) return failed_line(list);
  ElementList result = list;
  result.replace_elements_with_value(match.start, match.end, std::move(*converted));
  return result;
}

}  // namespace sumlet

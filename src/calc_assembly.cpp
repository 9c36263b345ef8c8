// Building the calculator: the vocabulary, the shared registries, the two stage
// lists in their fixed order, then the registrations. The order of the stages
// is the engine's grammar.
#include "builtin_functions.h"
#include "builtin_scales.h"
#include "builtin_vocabulary.h"
#include "calc.h"
#include "currency.h"
#include "eval/combiner.h"
#include "eval/dec_unit_sequence_eval.h"
#include "eval/decimal_binary_op_evaluator.h"
#include "eval/decimal_converter_eval.h"
#include "eval/decimal_unit_evaluator.h"
#include "eval/first_value.h"
#include "eval/func_evaluator.h"
#include "eval/func_extractor.h"
#include "eval/number_extractor.h"
#include "eval/op_extractor.h"
#include "eval/parentheses_evaluator.h"
#include "eval/percent_eval.h"
#include "eval/radix_extractors.h"
#include "eval/repr_converter_eval.h"
#include "eval/repr_extractor.h"
#include "eval/scale_evaluator.h"
#include "eval/scale_extractor.h"
#include "eval/sci_number_extractor.h"
#include "eval/signed_number_eval.h"
#include "eval/split_op_evaluator.h"
#include "eval/str_filler.h"
#include "eval/str_infuser.h"
#include "eval/token_eval.h"
#include "eval/unit_extractor.h"
#include "eval/var_extractor.h"
#include "logging.h"
#include "temperature.h"
#include "unit_catalogue.h"

namespace sumlet {

namespace {

using Stages = std::vector<std::unique_ptr<Evaluator>>;

template <typename... Ts>
Stages stages(std::unique_ptr<Ts>... list) {
  Stages out;
  (out.push_back(std::move(list)), ...);
  return out;
}

// Representation words, registered under the codes the formatter reads.
PhraseDetector representation_words(const Localizer& localizer) {
  static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
      {"scientific.variants", "sci"}, {"binary.variants", "bin"},  {"hex.variants", "hex"},
      {"octal.variants", "oct"},      {"decimal.variants", "dec"},
  };
  PhraseDetector detector;
  for (const auto& [key, word] : kWords) {
    for (std::string_view phrase : localizer.get_strings(key)) detector.add_phrase_for(word, phrase);
  }
  return detector;
}

}  // namespace

Calc Calc::with_config(const CalcConfig& config) {
  logger("sumlet::calc")->debug("Initialize calc with config: {}", config.debug_string());
  Localizer localizer;
  if (config.locale_path) localizer.parse_loc_file(*config.locale_path);
  localizer.parse_builtin(builtin_vocabulary());

  Registries registries;
  registries.converter->add_converter(registries.ratios);
  registries.converter->add_converter(std::make_shared<const CurrencyConverter>());
  auto number_ranger = std::make_shared<const StrRanger>();

  // ORDER: the combiner consults the extractors in this order; among equal
  // candidates the earlier one wins.
  auto combiner = std::make_unique<Combiner>(stages(
      std::make_unique<SciNumberExtractor>(number_ranger), std::make_unique<HexExtractor>(number_ranger),
      std::make_unique<OctExtractor>(number_ranger), std::make_unique<BinExtractor>(number_ranger),
      std::make_unique<NumberExtractor>(number_ranger),
      std::make_unique<ReprExtractor>(representation_words(localizer)), std::make_unique<OpExtractor>(registries.ops),
      std::make_unique<UnitExtractor>(registries.units), std::make_unique<FuncExtractor>(registries.functions),
      std::make_unique<VarExtractor>(), std::make_unique<ScaleExtractor>(registries.scales)));
  ListEval parse_list(stages(std::move(combiner), std::make_unique<StrFiller>(), std::make_unique<StrInfuser>()));

  auto decimal_op = std::make_shared<const DecimalBinaryOp>(registries.converter);
  auto percent_op = std::make_shared<const PercentBinaryOp>(registries.converter);
  // ORDER: the evaluation stages. Units join their numbers before and after the
  // split, sequences add up before arithmetic, conversions and functions come
  // late, and the line's value is recorded last.
  Stages evaluation;
  evaluation.push_back(std::make_unique<ParenthesesEvaluator>());
  evaluation.push_back(std::make_unique<DecimalUnitEvaluator>());
  evaluation.push_back(std::make_unique<SplitOpEvaluator>(registries.ops));
  evaluation.push_back(std::make_unique<ScaleEvaluator>(registries.scales));
  evaluation.push_back(std::make_unique<DecUnitSequenceEval>(decimal_op));
  evaluation.push_back(std::make_unique<DecimalUnitEvaluator>());
  evaluation.push_back(std::make_unique<DecimalBinaryOpEvaluator>(decimal_op));
  evaluation.push_back(std::make_unique<PercentEval>(percent_op));
  evaluation.push_back(std::make_unique<SignedNumberEval>());
  evaluation.push_back(std::make_unique<ReprConverterEval>());
  evaluation.push_back(std::make_unique<DecimalConverterEval>(registries.converter));
  evaluation.push_back(std::make_unique<FuncEvaluator>(registries.functions));
  evaluation.push_back(std::make_unique<FirstValue>());
  evaluation.push_back(std::make_unique<TokenEval>(decimal_op));
  ListEval eval_list(std::move(evaluation));

  Calc calc(std::move(parse_list), std::move(eval_list), std::move(localizer), std::move(registries));
  // ORDER: units first, so their phrases win over later registrations.
  add_units(calc.localizer_, *calc.registries_.units, *calc.registries_.ratios);
  add_functions(*calc.registries_.functions);
  add_scales(*calc.registries_.scales, calc.localizer_);
  add_temperature(calc.localizer_, *calc.registries_.units, *calc.registries_.converter);
  calc.add_vars();
  calc.add_ops();
  return calc;
}

}  // namespace sumlet

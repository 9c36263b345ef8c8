// SPDX-License-Identifier: MIT
// Building the calculator: the vocabulary, the shared registries, the two stage
// lists in their fixed order, then the registrations. The order of the stages
// is the engine's grammar.
#include "base/owned_list.h"
#include "calc/calc_engine.h"
#include "pipeline/extractors/context_token_extractor.h"
#include "pipeline/extractors/date_extractor.h"
#include "pipeline/extractors/fraction_of_extractor.h"
#include "pipeline/extractors/func_extractor.h"
#include "pipeline/extractors/line_reference_extractor.h"
#include "pipeline/extractors/mixed_number_extractor.h"
#include "pipeline/extractors/number_extractor.h"
#include "pipeline/extractors/number_word_extractor.h"
#include "pipeline/extractors/op_extractor.h"
#include "pipeline/extractors/powered_unit_extractor.h"
#include "pipeline/extractors/radix_extractors.h"
#include "pipeline/extractors/repr_extractor.h"
#include "pipeline/extractors/rounding_extractor.h"
#include "pipeline/extractors/scale_extractor.h"
#include "pipeline/extractors/sci_number_extractor.h"
#include "pipeline/extractors/superscript_power_extractor.h"
#include "pipeline/extractors/unit_extractor.h"
#include "pipeline/extractors/var_extractor.h"
#include "pipeline/recognition/combiner.h"
#include "pipeline/recognition/note_marks.h"
#include "pipeline/recognition/prose_words.h"
#include "pipeline/recognition/str_infuser.h"
#include "pipeline/recognition/unit_question.h"
#include "pipeline/stages/date_eval.h"
#include "pipeline/stages/dec_unit_sequence_eval.h"
#include "pipeline/stages/decimal_binary_op_evaluator.h"
#include "pipeline/stages/decimal_converter_eval.h"
#include "pipeline/stages/decimal_unit_evaluator.h"
#include "pipeline/stages/factorial_evaluator.h"
#include "pipeline/stages/first_value.h"
#include "pipeline/stages/func_call_evaluator.h"
#include "pipeline/stages/func_evaluator.h"
#include "pipeline/stages/is_eval.h"
#include "pipeline/stages/parentheses_evaluator.h"
#include "pipeline/stages/percent_change_eval.h"
#include "pipeline/stages/percent_eval.h"
#include "pipeline/stages/repr_converter_eval.h"
#include "pipeline/stages/scale_evaluator.h"
#include "pipeline/stages/signed_number_eval.h"
#include "pipeline/stages/spelled_call_eval.h"
#include "pipeline/stages/split_op_evaluator.h"
#include "pipeline/stages/token_eval.h"
#include "pipeline/stages/trailing_form_eval.h"
#include "pipeline/stages/unit_quotient_evaluator.h"
#include "registries/builtin_functions.h"
#include "registries/builtin_scales.h"
#include "sumlet/logging.h"
#include "units/currency.h"
#include "units/ounce_volume.h"
#include "units/temperature.h"
#include "units/unit_catalogue.h"
#include "vocabulary/builtin_vocabulary.h"

namespace sumlet {

namespace {

using Stages = std::vector<std::unique_ptr<Evaluator>>;

// Representation words, registered under the codes the formatter reads.
PhraseDetector representation_words(const Localizer& localizer) {
  static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
      {"scientific.variants", "sci"}, {"binary.variants", "bin"},  {"hex.variants", "hex"},
      {"octal.variants", "oct"},      {"decimal.variants", "dec"}, {"fraction.variants", "frac"},
  };
  PhraseDetector detector;
  for (const auto& [key, word] : kWords) {
    for (std::string_view phrase : localizer.get_strings(key)) detector.add_phrase_for(word, phrase);
  }
  return detector;
}

// A list's words, trimmed and lower-cased.
std::vector<std::string> lower_words(const Localizer& localizer, std::string_view key) {
  std::vector<std::string> words;
  for (std::string_view word : localizer.get_strings(key)) {
    const std::size_t first = word.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;
    words.push_back(to_lower(word.substr(first, word.find_last_not_of(' ') - first + 1)));
  }
  return words;
}

// Every spelling of a unit that is also an everyday word: the catalogue's
// units' own, and the symbols prefixes make.
std::vector<std::string> everyday_unit_words(const Localizer& localizer) {
  std::vector<std::string> words = lower_words(localizer, "prose.unit_words");
  for (const std::string& key : everyday_word_keys()) {
    std::vector<std::string> more = lower_words(localizer, key);
    words.insert(words.end(), more.begin(), more.end());
  }
  return words;
}

// Every word a number is written in.
std::vector<std::string> number_words(const Localizer& localizer) {
  std::vector<std::string> words;
  for (std::string_view key : {"number_word.ones", "number_word.tens", "number_word.hundred", "number_word.dozen"}) {
    std::vector<std::string> more = lower_words(localizer, key);
    words.insert(words.end(), more.begin(), more.end());
  }
  return words;
}

// A plain number alone within a line, what each side of most operators comes
// to: no evaluation stage changes it (calc_test holds every stage to that). A
// whole line's value is still carried on to "prev" and "sum".
bool is_lone_plain_part(const ElementList& list, const EvalContext& context) {
  if (list.size() != 1 || context.data.eval_level() <= 1) return false;
  const Element& only = list.elements.front();
  return only.value.only(AttrKey::number) && (only.attr_text.substr.len != 0 || only.attr_text.substr.start == 0);
}

}  // namespace

std::unique_ptr<CalcEngine> CalcEngine::with_config(const CalcConfig& config) {
  logger("sumlet::calc")->debug("Initialize calc with config: {}", config.debug_string());
  Localizer localizer;
  if (config.locale_path) localizer.parse_loc_file(*config.locale_path);
  localizer.parse_builtin(builtin_vocabulary());

  Registries registries;
  registries.clock = std::make_shared<const Clock>(registries.zones, config.now, config.time_zone);
  // ORDER: before the ratios, which would take an ounce to grams on the way to a volume.
  registries.converter->add_converter(std::make_shared<const OunceVolumeConverter>(registries.ratios));
  registries.converter->add_converter(registries.ratios);
  registries.converter->add_converter(std::make_shared<const CurrencyConverter>(registries.units));
  registries.converter->add_converter(registries.compounds);

  auto decimal_op = std::make_shared<const DecimalBinaryOp>(registries.converter, registries.compounds);
  auto percent_op = std::make_shared<const PercentBinaryOp>(registries.converter);

  // ORDER: the combiner consults the extractors in this order; among equal
  // candidates the earlier one wins.
  auto combiner = std::make_unique<Combiner>(owned_list<Extractor>(
      std::make_unique<SciNumberExtractor>(), std::make_unique<SuperscriptPowerExtractor>(),
      std::make_unique<HexExtractor>(), std::make_unique<OctExtractor>(), std::make_unique<BinExtractor>(),
      std::make_unique<NumberExtractor>(), std::make_unique<MixedNumberExtractor>(),
      std::make_unique<FractionOfExtractor>(),
      std::make_unique<NumberWordExtractor>(NumberWordExtractor::Words{
          lower_words(localizer, "number_word.ones"), lower_words(localizer, "number_word.tens"),
          lower_words(localizer, "number_word.hundred"), lower_words(localizer, "number_word.dozen"),
          lower_words(localizer, "number_word.joins")}),
      std::make_unique<ReprExtractor>(representation_words(localizer)), std::make_unique<OpExtractor>(registries.ops),
      std::make_unique<UnitExtractor>(registries.units), std::make_unique<FuncExtractor>(registries.functions),
      std::make_unique<VarExtractor>(decimal_op, lower_words(localizer, "conversion.variants")),
      std::make_unique<ScaleExtractor>(registries.scales), std::make_unique<PoweredUnitExtractor>(registries.units),
      std::make_unique<ContextTokenExtractor>(), std::make_unique<DateExtractor>(localizer, registries.clock),
      std::make_unique<LineReferenceExtractor>(), std::make_unique<RoundingExtractor>(localizer)));
  // ORDER: what the note marks as text (headings, comments, quotes, labels) is
  // set aside first; a question about units is read before its words could be
  // taken for a note's; notes' words are told from calculations among the
  // tokens alone, before the text between them is filled in.
  ListEval parse_list(owned_list<Evaluator>(
      std::move(combiner), std::make_unique<NoteMarks>(),
      std::make_unique<UnitQuestion>(UnitQuestion::Words{lower_words(localizer, "unit_question.openings"),
                                                         lower_words(localizer, "unit_question.articles"),
                                                         lower_words(localizer, "unit_question.verbs")}),
      std::make_unique<ProseWords>(everyday_unit_words(localizer), lower_words(localizer, "ordinal.variants"),
                                   registries.units, number_words(localizer)),
      std::make_unique<StrInfuser>()));

  auto date_op = std::make_shared<const DateBinaryOp>(registries.converter, registries.clock);
  // ORDER: the evaluation stages. Units join their numbers before and after the
  // split, units join into rates and factorials bind before any operator splits, sequences add up before
  // arithmetic, conversions and functions come late, and the line's value is
  // recorded last.
  Stages evaluation;
  evaluation.push_back(std::make_unique<FuncCallEvaluator>(registries.functions, registries.converter));
  evaluation.push_back(std::make_unique<ParenthesesEvaluator>());
  evaluation.push_back(std::make_unique<DecimalUnitEvaluator>());
  evaluation.push_back(std::make_unique<UnitQuotientEvaluator>());
  evaluation.push_back(std::make_unique<FactorialEvaluator>(registries.functions));
  evaluation.push_back(std::make_unique<SpelledCallEval>(registries.functions, decimal_op));
  evaluation.push_back(std::make_unique<IsEval>(percent_op));
  evaluation.push_back(std::make_unique<PercentChangeEval>(percent_op));
  evaluation.push_back(std::make_unique<TrailingFormEval>());
  evaluation.push_back(std::make_unique<SplitOpEvaluator>(registries.ops));
  evaluation.push_back(std::make_unique<ScaleEvaluator>(registries.scales));
  evaluation.push_back(std::make_unique<DecUnitSequenceEval>(decimal_op));
  evaluation.push_back(std::make_unique<DecimalUnitEvaluator>());
  evaluation.push_back(std::make_unique<DecimalBinaryOpEvaluator>(decimal_op));
  evaluation.push_back(std::make_unique<DateEval>(date_op, registries.clock));
  evaluation.push_back(std::make_unique<PercentEval>(percent_op));
  evaluation.push_back(std::make_unique<SignedNumberEval>());
  evaluation.push_back(std::make_unique<ReprConverterEval>());
  evaluation.push_back(std::make_unique<DecimalConverterEval>(registries.converter));
  evaluation.push_back(std::make_unique<FuncEvaluator>(registries.functions));
  // A function's value is converted too: "quarter of 2 hours in min".
  evaluation.push_back(
      std::make_unique<DecimalConverterEval>(registries.converter, DecimalConverterEval::PendingUnits::Leave));
  evaluation.push_back(std::make_unique<FirstValue>());
  auto token_eval = std::make_unique<TokenEval>(decimal_op);
  const TokenEval& carrier = *token_eval;
  evaluation.push_back(std::move(token_eval));
  ListEval eval_list(std::move(evaluation), is_lone_plain_part);

  std::unique_ptr<CalcEngine> engine(new CalcEngine(std::move(parse_list), std::move(eval_list), carrier,
                                                    std::move(localizer), std::move(registries)));
  engine->remembers_ = config.remember_last_document;
  // ORDER: units first, so their phrases win over later registrations.
  add_units(engine->localizer_, *engine->registries_.units, *engine->registries_.ratios);
  add_functions(*engine->registries_.functions, engine->localizer_);
  add_scales(*engine->registries_.scales, engine->localizer_);
  add_temperature(engine->localizer_, *engine->registries_.units, *engine->registries_.converter);
  engine->add_vars();
  engine->add_ops();
  for (const char* word : {"prev", "sum"}) engine->reserved_words_.insert(word);
  for (const char* key : {"prev.variants", "sum.variants", "scientific.variants", "binary.variants", "hex.variants",
                          "octal.variants", "decimal.variants", "fraction.variants"}) {
    for (std::string_view phrase : engine->localizer_.get_strings(key)) {
      // List values keep the spaces around their pieces.
      const std::size_t first = phrase.find_first_not_of(' ');
      if (first != std::string_view::npos) phrase = phrase.substr(first, phrase.find_last_not_of(' ') - first + 1);
      engine->reserved_words_.insert(to_lower(phrase));
    }
  }
  engine->add_currencies();
  return engine;
}

}  // namespace sumlet

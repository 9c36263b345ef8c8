// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "calc/formatter.h"
#include "calc/line_memo.h"
#include "context/data_context.h"
#include "dates/clock.h"
#include "dates/time_zones.h"
#include "line/element.h"
#include "pipeline/list_eval.h"
#include "registries/func_manager.h"
#include "registries/op_manager.h"
#include "registries/scale_manager.h"
#include "sumlet/calc.h"
#include "units/compound_units.h"
#include "units/rate_book.h"
#include "units/ratio_value_converter.h"
#include "units/unit_converter.h"
#include "units/unit_manager.h"
#include "vocabulary/localizer.h"

namespace sumlet {

// The shared registries, created empty before the stages that hold them.
struct Registries {
  std::shared_ptr<UnitManager> units = std::make_shared<UnitManager>();
  std::shared_ptr<RatioValueConverter> ratios = std::make_shared<RatioValueConverter>();
  std::shared_ptr<UnitConverter> converter = std::make_shared<UnitConverter>();
  std::shared_ptr<CompoundConverter> compounds = std::make_shared<CompoundConverter>(ratios, units);
  std::shared_ptr<OpManager> ops = std::make_shared<OpManager>();
  std::shared_ptr<FuncManager> functions = std::make_shared<FuncManager>();
  std::shared_ptr<ScaleManager> scales = std::make_shared<ScaleManager>();
  std::shared_ptr<TimeZones> zones = std::make_shared<TimeZones>();
  std::shared_ptr<const Clock> clock;  // set from the configuration
};

// What stands behind `Calc`: the two stage lists, the vocabulary, the
// registries and the base data every request copies.
class CalcEngine {
 public:
  // The vocabulary, the registries filled with the built-in units, functions,
  // scales, temperature scales, operators and constants, and both stage lists.
  static std::unique_ptr<CalcEngine> with_config(const CalcConfig& config);

  CalcOutput calc(CalcInput input) const;
  // A request with an edit: the edited document calculated in full (the memo makes that cheap), answered with
  // the results that changed since the last edit's answer.
  CalcChanges calc_edit(CalcInput input) const;
  // With `tokens`, also what each stretch of the line was read as.
  Element calculate_line(const EvalContext& context, std::string_view line,
                         std::vector<LineToken>* tokens = nullptr) const;
  Element calculate(std::string_view line, const NumberFormat& numbers = NumberFormat::point()) const;
  std::string calculate_format(std::string_view line, const FormatOptions& options) const;
  RatesInfo load_rates(std::string_view text, std::string_view name);
  // Whether a well-formed code may become a currency: it must not shadow an
  // operator, function, scale, variable, representation word or running value.
  bool usable_currency_code(std::string_view code) const;

  const ListEval& parse_list() const { return parse_list_; }
  const ListEval& eval_list() const { return eval_list_; }
  const DataContext& data() const { return data_; }
  const Localizer& localizer() const { return localizer_; }
  const LineMemo& memo() const { return memo_; }
  void forget_last_document() { memo_.clear(); }

 private:
  // `token_eval` is the last of `eval_list`'s stages.
  CalcEngine(ListEval parse_list, ListEval eval_list, const TokenEval& token_eval, Localizer localizer,
             Registries registries);

  void add_vars();
  void add_ops();
  // Every currency the vocabulary knows, as a unit without a rate.
  void add_currencies();
  // "prev", "sum", "average" and their spellings: names no line may assign.
  bool is_running_name(std::string_view name) const;

  // Calculates a document's lines in order: each evaluated line's answer goes to `fresh(index, CalcResult&&)`,
  // each the memo gives back to `remembered(index, const LineMemo::Replayed&)`. `lines` may be moved from.
  template <typename Fresh, typename Remembered>
  void run(std::vector<std::string>& lines, const FormatOptions& options, Fresh&& fresh, Remembered&& remembered) const;
  ElementList parse_line(const EvalContext& context, std::string_view line) const;
  Element evaluate_parsed(const EvalContext& context, ElementList parsed, std::string_view line) const;

  ListEval parse_list_;
  ListEval eval_list_;
  Localizer localizer_;
  Registries registries_;
  Formatter formatter_;
  DataContext data_;
  std::vector<std::string> running_names_;
  // Representation words and the running values' names, lower-cased, which no currency may take.
  std::unordered_set<std::string> reserved_words_;
  RateBook rate_book_;
  // Every code ever registered as a unit.
  std::unordered_set<std::string> registered_codes_;
  // Codes first given by an exchange and unknown to the vocabulary: matched only as written.
  std::unordered_set<std::string> exact_case_codes_;
  // Calculating a document is const to callers, who see the same answers with or without it.
  mutable LineMemo memo_;
  bool remembers_ = true;
  // The document the last edit made and its answer, which the next edit starts from.
  struct EditedDocument {
    std::uint64_t revision = 0;
    std::vector<std::string> lines;
    std::vector<CalcResult> results;
    // The memo's count of documents when this one was its last.
    std::optional<std::uint64_t> memo_documents;
  };
  mutable EditedDocument edited_;
};

}  // namespace sumlet

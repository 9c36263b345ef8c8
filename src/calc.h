#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calc_request.h"
#include "data_context.h"
#include "element.h"
#include "eval/list_eval.h"
#include "formatter.h"
#include "func_manager.h"
#include "localizer.h"
#include "op_manager.h"
#include "ratio_value_converter.h"
#include "scale_manager.h"
#include "unit_converter.h"
#include "unit_manager.h"

namespace sumlet {

struct CalcConfig {
  // A localized strings file layered over the built-in vocabulary.
  std::optional<std::string> locale_path;

  std::string debug_string() const;
};

// The engine's one entry point: evaluates whole documents, one result per
// line, with "prev" and "sum" carried from line to line within a request and
// nothing carried between requests. Single-threaded.
class Calc {
 public:
  Calc();
  static Calc with_config(const CalcConfig& config);

  // Never fails: a malformed request is answered with one error object.
  std::string calc_json(std::string_view request) const;
  CalcOutput calc(CalcInput input) const;
  // One line inside a run; the first element of the evaluated list, or the
  // error element when any part of the line failed.
  Element calculate_line(const EvalContext& context, std::string_view line) const;
  // One line in a run of its own, with debug logging.
  Element calculate(std::string_view line) const;
  std::string calculate_format(std::string_view line, const FormatOptions& options) const;

  // Stores the rates of a rate file in the base data that every request copies
  // and registers their currencies as units.
  void fill_rates_from_json_str(std::string_view text);

  const ListEval& parse_list() const { return parse_list_; }
  const ListEval& eval_list() const { return eval_list_; }
  const DataContext& data() const { return data_; }

 private:
  // The shared registries, created empty before the stages that hold them.
  struct Registries {
    std::shared_ptr<UnitManager> units = std::make_shared<UnitManager>();
    std::shared_ptr<RatioValueConverter> ratios = std::make_shared<RatioValueConverter>();
    std::shared_ptr<UnitConverter> converter = std::make_shared<UnitConverter>();
    std::shared_ptr<OpManager> ops = std::make_shared<OpManager>();
    std::shared_ptr<FuncManager> functions = std::make_shared<FuncManager>();
    std::shared_ptr<ScaleManager> scales = std::make_shared<ScaleManager>();
  };

  Calc(ListEval parse_list, ListEval eval_list, Localizer localizer, Registries registries);

  void add_vars();
  void add_ops();

  ElementList parse_line(const EvalContext& context, std::string_view line) const;
  Element evaluate_parsed(const EvalContext& context, const ElementList& parsed, std::string_view line) const;

  ListEval parse_list_;
  ListEval eval_list_;
  Localizer localizer_;
  Registries registries_;
  Formatter formatter_;
  DataContext data_;
};

}  // namespace sumlet

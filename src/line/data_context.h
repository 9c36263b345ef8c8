// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "line/value.h"
#include "text/phrase_detector.h"
#include "text/text_hash.h"
#include "units/currency_json_parser.h"

namespace sumlet {

using VariableTable = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
using DataContextValue = std::variant<Value, VariableTable>;

// The store beside the pipeline: variables ("pi", "prev", "sum" ...) under the
// key "vars", the evaluation level under "eval_level", and currency rates
// under their codes. Each request works on its own copy of the base store.
class DataContext {
 public:
  static constexpr std::string_view kVarsKey = "vars";
  static constexpr std::string_view kEvalLevelKey = "eval_level";

  // Replaces whatever the key held, a variables table included.
  void set_value(std::string_view key, const Value& value);
  // An empty value when the key is absent or holds the variables table.
  Value value(std::string_view key) const;

  void set_variable(std::string_view name, const Value& value);
  // An empty value when there is no such variable.
  Value get_variable(std::string_view name) const;
  // In no particular order.
  std::vector<std::string> all_variables() const;
  // The variables' names as a phrase table, each name its own key, plus the
  // aliases that read another variable ("total" reads "sum").
  const PhraseDetector& variable_names() const;
  void add_variable_alias(std::string_view name, std::string_view alias);

  // A variable the document itself defined ("price = 20"): it is read as the
  // operand it stands for even where its name is also a unit's word.
  void define_variable(std::string_view name, const Value& value);
  bool is_defined_by_document(std::string_view name) const;

  // How many lines with a value the current block holds: the lines since the
  // last blank one, for the block's average.
  std::int64_t block_lines() const { return block_lines_; }
  void set_block_lines(std::int64_t count) { block_lines_ = count; }

  void set_eval_level(std::int64_t level);
  // 0 when no integral level is stored.
  std::int64_t eval_level() const;

  // Stores each rate under its code, in order; a later code replaces an earlier one.
  void fill_rates(const std::vector<CurrencyRate>& rates);

 private:
  const VariableTable* variables() const;
  // The plain value stored under the key, if that is what it holds.
  const Value* stored_value(std::string_view key) const;
  void add_variable_name(std::string_view name);

  std::unordered_map<std::string, DataContextValue, TextHash, std::equal_to<>> entries_;
  // What is stored under the evaluation level's key, kept apart from the map
  // because every nested run reads and writes it twice: nothing, a level
  // stored as a number, or a value stored through set_value.
  std::variant<std::monostate, std::int64_t, Value> level_;
  // Every line searches the names, which rarely change: the table is kept with
  // the variables and shared between copies until one of them adds a name.
  std::shared_ptr<const PhraseDetector> names_;
  // Names the document defined; copied with the context, so shared until one changes.
  std::shared_ptr<const std::vector<std::string>> document_names_;
  std::int64_t block_lines_ = 0;
};

}  // namespace sumlet

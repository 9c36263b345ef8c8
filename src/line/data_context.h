// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "line/value.h"
#include "text/phrase_detector.h"
#include "text/text_hash.h"
#include "units/currency_json_parser.h"

namespace sumlet {

using VariableTable = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
using DataContextValue = std::variant<Value, VariableTable>;
// The (key, phrase) pairs the variables' phrase table was built from, in order.
using VariableNameList = std::vector<std::pair<std::string, std::string>>;
using DocumentNameList = std::vector<std::string>;

// What one line did with the run's data, for the calculator's per-line memo:
// the values it read before writing them itself, and its writes in order, so
// that replaying the writes leaves the data as evaluating the line would.
struct LineTrace {
  enum class Write { Set, Define, BlockLines, Carry };
  struct Event {
    Write kind;
    std::string name;        // for Set and Define
    Value value;             // for Set, Define and Carry
    std::int64_t count = 0;  // for BlockLines
  };
  std::vector<std::pair<std::string, Value>> reads;
  // The document's lines it read ("line 3"), by number.
  std::vector<std::pair<std::size_t, Value>> line_reads;
  std::optional<std::int64_t> block_lines_read;
  std::vector<Event> writes;
  // Set when the line read after its Carry, whose own reads go unrecorded: such a
  // line is not replayed.
  bool opaque = false;

  bool carried() const;
  bool wrote(std::string_view name) const;
  bool read(std::string_view name) const;
};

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
  std::int64_t block_lines() const;
  void set_block_lines(std::int64_t count);

  // The values of the document's lines, for "line 3": the line being
  // calculated is numbered from 1 before it starts, and its value is kept when
  // it is handed on to "prev" and "sum".
  void begin_line(std::size_t number) {
    line_number_ = number;
    missed_rate_ = false;
  }
  void keep_line_value(const Value& value);
  // Empty for a line without a value, the line being calculated and any after it.
  Value line_value(std::size_t number) const;
  // The same without leaving a trace; null when the line has no value.
  const Value* find_line_value(std::size_t number) const;

  // Reads and writes of variables, of lines and of the block's count are recorded into
  // `trace` until it is set to null.
  void set_trace(LineTrace* trace) { trace_ = trace; }
  LineTrace* trace() const { return trace_; }
  // A variable read without leaving a trace; null when there is none.
  const Value* find_variable(std::string_view name) const;
  std::int64_t untraced_block_lines() const { return block_lines_; }
  // The lists the name tables were built from, in order; null when empty.
  // Within a run both only grow, so a line's tables are told by the lengths
  // of the lists when it started.
  std::shared_ptr<const VariableNameList> variable_name_list() const;
  const std::shared_ptr<const DocumentNameList>& document_name_list() const { return document_names_; }
  std::size_t variable_name_count() const { return names_ ? names_->list.size() : 0; }
  std::size_t document_name_count() const { return document_names_ ? document_names_->size() : 0; }

  void set_eval_level(std::int64_t level);
  // 0 when no integral level is stored.
  std::int64_t eval_level() const;

  // Stores each rate under its code, in order; a later code replaces an earlier one.
  void fill_rates(const std::vector<CurrencyRate>& rates);
  // A currency's rate was wanted and none was there: until the next line
  // begins, the line's hint can say so. A line that missed a rate is not
  // remembered, so that the hint comes back with it.
  void note_missing_rate() const;
  bool missed_rate() const { return missed_rate_; }

 private:
  const VariableTable* variables() const;
  // The plain value stored under the key, if that is what it holds.
  const Value* stored_value(std::string_view key) const;
  void add_variable_name(std::string_view key, std::string_view phrase);
  // set_variable without a trace.
  void assign(std::string_view name, const Value& value);

  std::unordered_map<std::string, DataContextValue, TextHash, std::equal_to<>> entries_;
  // What is stored under the evaluation level's key, kept apart from the map
  // because every nested run reads and writes it twice: nothing, a level
  // stored as a number, or a value stored through set_value.
  std::variant<std::monostate, std::int64_t, Value> level_;
  // Every line searches the names, which rarely change: the table is kept with
  // the variables and shared between copies until one of them adds a name.
  struct Names {
    PhraseDetector phrases;
    VariableNameList list;
  };
  std::shared_ptr<const Names> names_;
  // Names the document defined; copied with the context, so shared until one changes.
  std::shared_ptr<const DocumentNameList> document_names_;
  std::int64_t block_lines_ = 0;
  // Indexed by line number less one; lines without a value hold an empty value.
  std::vector<Value> line_values_;
  std::size_t line_number_ = 0;
  // Noted by the converters, which read the data as it stands.
  mutable bool missed_rate_ = false;
  LineTrace* trace_ = nullptr;
};

// Leaves no trace of the reads and writes made while it lives.
class UntracedScope {
 public:
  explicit UntracedScope(DataContext& data) : data_(data), trace_(data.trace()) { data_.set_trace(nullptr); }
  ~UntracedScope() { data_.set_trace(trace_); }
  UntracedScope(const UntracedScope&) = delete;
  UntracedScope& operator=(const UntracedScope&) = delete;

 private:
  DataContext& data_;
  LineTrace* trace_;
};

}  // namespace sumlet

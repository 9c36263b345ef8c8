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
#include <vector>

#include "context/line_hint.h"
#include "line/value.h"
#include "text/phrase_detector.h"
#include "units/rate_table.h"

namespace sumlet {

using VariableTable = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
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

// The store beside the pipeline: the variables ("pi", "prev", "sum" ...), the
// evaluation level and the currency rates. Each request works on its own
// copy of the base store.
class DataContext {
 public:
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
  void begin_line(std::size_t number) { line_number_ = number; }
  // Room for a document's line values at once: grown line by line, each growth moved every value kept so far.
  void reserve_lines(std::size_t count) { line_values_.reserve(count); }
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

  // How deep the evaluation of the line is nested: 1 for the line itself.
  void set_eval_level(std::int64_t level) { eval_level_ = level; }
  std::int64_t eval_level() const { return eval_level_; }

  // Why the line being calculated may end without a value, for the hint beside it: the first reason noted
  // stands. Readings tried and dropped may note one too, so it is shown only when the line has no value.
  void note_hint(LineHint hint) const {
    if (hint_.reason == LineHint::Reason::None) hint_ = std::move(hint);
  }
  LineHint take_hint() const { return std::exchange(hint_, {}); }

  // The rates are shared between copies: only the base data's ever change.
  const RateTable& rates() const { return *rates_; }
  void set_rates(std::shared_ptr<const RateTable> rates) { rates_ = std::move(rates); }

 private:
  void add_variable_name(std::string_view key, std::string_view phrase);
  // set_variable without a trace.
  void assign(std::string_view name, const Value& value);

  VariableTable variables_;
  std::int64_t eval_level_ = 0;
  std::shared_ptr<const RateTable> rates_ = std::make_shared<const RateTable>();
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
  LineTrace* trace_ = nullptr;
  mutable LineHint hint_;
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

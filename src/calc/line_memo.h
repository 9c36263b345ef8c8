// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context/data_context.h"
#include "dates/clock.h"
#include "pipeline/evaluator.h"
#include "pipeline/stages/token_eval.h"
#include "sumlet/calc_request.h"

namespace sumlet {

// The last document's lines with what each read from the run and what it
// showed, so that the next document, usually the last one with a keystroke's
// difference, evaluates only the lines that may answer differently.
//
// A line is the same function of the same inputs in both documents when its
// text is the same and it starts from the same data, as far as it can see:
// - the variables and the document's lines it read (each compared with
//   Value::identical) and the block's count of lines, which the average reads;
// - the variables' phrase table and the names the document defined, which
//   decide what its words are: within a run both only grow, so they are told
//   by their lengths when the line started, checked against the last run's;
// - the base data, the registries and the options: the memo is cleared when
//   rates are loaded, and a change of options starts it afresh;
// - the clock: a line that read the system clock is not remembered, while a
//   fixed clock is the same for the calculator's life.
// The evaluation level is back at zero at every line's start. Such a line is
// taken from the memo and its writes replayed in order: its variables, the
// names it defined, the block's count, and its value handed on to "prev" and
// "sum" as TokenEval would, so every later line sees what a fresh run gives it.
//
// A line is aligned with the last document's line in the same place, counted
// from the start before the first changed line and from the end after the
// last one. The memo holds at most one entry per line of the last document
// and none for documents over kMaxLines lines or kMaxBytes of text. Like the
// calculator that owns it, it is not for concurrent use.
class LineMemo {
 public:
  // Some 300 bytes a line besides the text.
  static constexpr std::size_t kMaxLines = 100'000;
  static constexpr std::size_t kMaxBytes = 32U << 20U;

  // What a line started from, taken before it is evaluated.
  struct Start {
    std::size_t names = 0;
    std::size_t defined = 0;
    std::uint64_t clock_reads = 0;
  };

  LineMemo(const TokenEval& token_eval, std::shared_ptr<const Clock> clock)
      : token_eval_(token_eval), clock_(std::move(clock)) {}

  // A line taken from the memo: its result, with its hint, and the line of
  // the last document it was.
  struct Replayed {
    const CalcResult& result;
    std::size_t last_line;
  };

  // Aligns a new document with the last one.
  void begin(const std::vector<std::string>& lines, const FormatOptions& options);
  // Line `index` from the memo, its writes replayed into `context`; nothing
  // when the line must be evaluated. The result lives until the next begin().
  std::optional<Replayed> replay(std::size_t index, const EvalContext& context);
  Start start(const DataContext& data) const;
  // What line `index` did when evaluated from `start`.
  void record(std::size_t index, const Start& start, LineTrace trace, CalcResult result);
  // Keeps the document as the last one, with the data its run ended with;
  // `lines` may be moved from.
  void end(std::vector<std::string>& lines, const DataContext& data);
  // Forgets everything, as when the base data changes.
  void clear();
  // How many lines of the last document came from the memo.
  std::size_t replayed() const { return replayed_; }
  // Counts the documents the memo has ended or forgotten: a caller that
  // noted it after its own run knows whether the last document is still its.
  std::uint64_t documents() const { return documents_; }

 private:
  struct Entry {
    bool valid = false;
    Start start;
    LineTrace trace;
    CalcResult result;
  };

  // How far a growing list of this run agrees with the last run's list.
  template <typename List>
  class Prefix {
   public:
    void reset(std::shared_ptr<const List> last) {
      last_ = std::move(last);
      matched_ = 0;
      diverged_ = false;
    }
    // Whether `now` is the last run's list as it was `length` items long.
    bool same(const List* now, std::size_t length);

   private:
    std::shared_ptr<const List> last_;
    std::size_t matched_ = 0;
    bool diverged_ = false;
  };

  // The last document's index aligned with the new line `index`, if any.
  std::optional<std::size_t> aligned(std::size_t index) const;
  bool still_holds(const Entry& entry, const DataContext& data);

  const TokenEval& token_eval_;
  std::shared_ptr<const Clock> clock_;
  std::vector<std::string> texts_;
  std::vector<Entry> entries_;
  std::optional<FormatOptions> options_;
  std::shared_ptr<const VariableNameList> last_names_;
  std::shared_ptr<const DocumentNameList> last_defined_;
  // Of the document being evaluated.
  std::vector<Entry> next_;
  Prefix<VariableNameList> names_;
  Prefix<DocumentNameList> defined_;
  std::size_t size_ = 0;
  std::size_t prefix_ = 0;
  std::size_t suffix_ = 0;
  std::size_t replayed_ = 0;
  std::uint64_t documents_ = 0;
  bool usable_ = false;
  bool bounded_ = false;
};

}  // namespace sumlet

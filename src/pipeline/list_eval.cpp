// SPDX-License-Identifier: MIT
#include "pipeline/list_eval.h"

#include <algorithm>

#include "pipeline/eval_limits.h"
#include "pipeline/failed_line.h"
#include "sumlet/logging.h"

namespace sumlet {

namespace {

// Restores the caller's level on every way out, exceptions included.
class LevelScope {
 public:
  // Raises the shared level by one for this call; the destructor writes back the saved value
  // instead of subtracting, so the caller's level returns exactly.
  explicit LevelScope(DataContext& data) : data_(data), level_(data.eval_level()) { data_.set_eval_level(level_ + 1); }
  ~LevelScope() { data_.set_eval_level(level_); }
  LevelScope(const LevelScope&) = delete;
  LevelScope& operator=(const LevelScope&) = delete;

 private:
  DataContext& data_;
  std::int64_t level_;
};

bool has_error_element(const ElementList& list) {
  return std::any_of(list.elements.begin(), list.elements.end(), [](const Element& e) { return e.value.has_error(); });
}

}  // namespace

ListEval::ListEval(std::vector<std::unique_ptr<Evaluator>> stages, Settled settled)
    : stages_(std::move(stages)), settled_(settled) {}

bool ListEval::evaluate(ElementList& list, const EvalContext& context) const {
  static const auto log = logger("sumlet::eval::list_eval");
  LevelScope level(context.data);
  const std::int64_t level_now = context.data.eval_level();
  // The work bound grows with depth: at level 3 a 10-element list counts 30 against kMaxEvalWork.
  // Past either limit the line becomes one error element and true is returned.
  if (level_now > kMaxEvalLevel || level_now * static_cast<std::int64_t>(list.size()) > kMaxEvalWork)
    return fail_line(list);
  // A settled list returns false before any stage runs, after the level was raised and checked.
  if (settled_ != nullptr && settled_(list, context)) return false;
  bool changed = false;
  for (const auto& stage : stages_) {
    if (!stage->evaluate(list, context)) continue;
    changed = true;
    // Sizes only: the elements carry the user's text, which never goes into a log.
    if (log->should_log(spdlog::level::debug)) log->debug("{}: {} elements", stage->type_name(), list.size());
    // An error element ends the run: later stages never see the list, and the change is still
    // reported.
    if (has_error_element(list)) break;
  }
  return changed;
}

}  // namespace sumlet

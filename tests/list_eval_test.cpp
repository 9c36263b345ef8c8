// SPDX-License-Identifier: MIT
#include "pipeline/list_eval.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <functional>
#include <sstream>

#include "pipeline/eval_limits.h"
#include "pipeline/nested_eval.h"
#include "sumlet/logging.h"
#include "support/stage_run.h"

namespace sumlet {
namespace {

using StageFn = std::function<std::optional<ElementList>(const ElementList&, const EvalContext&)>;

// A stage whose behaviour the test supplies: the list it answers replaces the
// one it is given. It counts how often its name is asked.
class ScriptedStage : public Evaluator {
 public:
  // When name_requests is null, type_name counts nothing; otherwise each stage built by list_of
  // shares the one counter.
  explicit ScriptedStage(StageFn fn, int* name_requests = nullptr)
      : fn_(std::move(fn)), name_requests_(name_requests) {}
  // Answering nothing leaves the list as it was and reports false. Answering a list replaces the
  // given one and reports true, which is how the list's run can tell a stage that changed
  // something from one that did not.
  bool evaluate(ElementList& list, const EvalContext& context) const override {
    std::optional<ElementList> answer = fn_(list, context);
    if (!answer) return false;
    list = std::move(*answer);
    return true;
  }
  // Each call is counted, so the logging test can show whether the name was asked for at all at a
  // given log level.
  std::string_view type_name() const override {
    if (name_requests_ != nullptr) ++*name_requests_;
    return "ScriptedStage";
  }

 private:
  StageFn fn_;
  int* name_requests_;
};

// A one-element list holding the integer n, with the text "x" attached to the element.
ElementList number_list(int n) { return ElementList{{Element{Value().with_int(n), AttrText{{}, Substr::whole("x")}}}}; }

// Stages keep the order of fns, and each wraps one function.
ListEval list_of(std::vector<StageFn> fns, int* name_requests = nullptr) {
  std::vector<std::unique_ptr<Evaluator>> stages;
  for (auto& fn : fns) stages.push_back(std::make_unique<ScriptedStage>(std::move(fn), name_requests));
  return ListEval(std::move(stages));
}

// Requires a non-empty list whose first value is an integer, because the optional is dereferenced
// unchecked.
int first_number(const ElementList& list) { return static_cast<int>(*list.elements.front().value.int_value()); }

TEST(ListEval, WithoutStagesLeavesTheListAndKeepsTheLevel) {
  ListEval empty({});
  DataContext data;
  data.set_eval_level(4);
  ElementList list = number_list(7);
  // With no stages there is nothing to change, so the run reports false, the list still holds 7,
  // and the level set before the run is the same afterwards.
  EXPECT_FALSE(empty.evaluate(list, EvalContext{empty, data}));
  EXPECT_EQ(first_number(list), 7);
  EXPECT_EQ(data.eval_level(), 4);
}

TEST(ListEval, EachStageSeesThePreviousResult) {
  std::vector<int> seen;
  ListEval list = list_of({
      [&](const ElementList& l, const EvalContext&) {
        seen.push_back(first_number(l));
        return number_list(2);
      },
      [&](const ElementList& l, const EvalContext&) -> std::optional<ElementList> {
        seen.push_back(first_number(l));
        return std::nullopt;
      },
      [&](const ElementList& l, const EvalContext&) {
        seen.push_back(first_number(l));
        return number_list(first_number(l) * 10);
      },
  });
  DataContext data;
  // Trace: the first stage sees 1 and answers 2. The second sees 2 and answers nothing, so 2
  // stays. The third sees 2 and answers 20, giving seen {1, 2, 2}.
  auto result = run_stage(list, number_list(1), EvalContext{list, data});
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(first_number(*result), 20);
}

TEST(ListEval, ErrorElementStopsTheRunAndRestoresTheLevel) {
  bool later_stage_ran = false;
  // The first stage appends an error element. The run must stop there, return the two-element
  // list, and put the level back to 0.
  ListEval list = list_of({
      [](const ElementList& l, const EvalContext&) {
        ElementList out = l;
        out.elements.push_back(Element{Value::with_error(), AttrText{}});
        return out;
      },
      [&](const ElementList&, const EvalContext&) {
        later_stage_ran = true;
        return number_list(0);
      },
  });
  DataContext data;
  auto result = run_stage(list, number_list(1), EvalContext{list, data});
  EXPECT_FALSE(later_stage_ran);
  ASSERT_EQ(result->size(), 2U);
  EXPECT_TRUE(result->elements[1].value.has_error());
  EXPECT_EQ(data.eval_level(), 0);
}

TEST(ListEval, ErrorAlreadyInTheInputDoesNotStop) {
  bool stage_ran = false;
  // The input already holds an error, yet the stage still runs: only an error that a stage adds
  // stops the run.
  ListEval list = list_of({[&](const ElementList&, const EvalContext&) -> std::optional<ElementList> {
    stage_ran = true;
    return std::nullopt;
  }});
  DataContext data;
  ElementList input{{Element{Value::with_error(), AttrText{}}}};
  run_stage(list, input, EvalContext{list, data});
  EXPECT_TRUE(stage_ran);
}

TEST(ListEval, NestedRunsSeeTheirCallersLevelPlusOne) {
  std::vector<std::int64_t> levels;
  // The outer run puts its stages at level 1 and the inner run called from within it at level 2.
  // After the inner run returns, the second outer stage sees 1 again, and the data ends back at 0,
  // giving {1, 2, 1}.
  ListEval inner = list_of({[&](const ElementList&, const EvalContext& c) -> std::optional<ElementList> {
    levels.push_back(c.data.eval_level());
    return std::nullopt;
  }});
  ListEval outer = list_of({
      [&](const ElementList& l, const EvalContext& c) -> std::optional<ElementList> {
        levels.push_back(c.data.eval_level());
        run_stage(inner, l, c);
        return std::nullopt;
      },
      [&](const ElementList&, const EvalContext& c) -> std::optional<ElementList> {
        levels.push_back(c.data.eval_level());
        return std::nullopt;
      },
  });
  DataContext data;
  run_stage(outer, number_list(1), EvalContext{outer, data});
  EXPECT_EQ(levels, (std::vector<std::int64_t>{1, 2, 1}));
  EXPECT_EQ(data.eval_level(), 0);
}

TEST(ListEval, RunsBeyondTheDepthOrWorkBoundFailTheirList) {
  struct Case {
    std::int64_t caller_level;
    std::size_t length;
    bool fails;
  };
  // One level below kMaxEvalLevel passes and kMaxEvalLevel fails. With the caller at 9 the run is
  // at level 10, so the work is 10 times the length. kMaxEvalWork / 10 elements stay within the
  // bound, and one more exceeds it.
  const Case cases[] = {
      {kMaxEvalLevel - 1, 1, false},
      {kMaxEvalLevel, 1, true},
      // Level 10 times the length: at the work bound, then one element beyond it.
      {9, kMaxEvalWork / 10, false},
      {9, kMaxEvalWork / 10 + 1, true},
  };
  ListEval list = list_of({[](const ElementList&, const EvalContext&) { return number_list(7); }});
  for (const Case& c : cases) {
    DataContext data;
    data.set_eval_level(c.caller_level);
    ElementList input;
    input.elements.assign(c.length, number_list(1).elements.front());
    auto result = run_stage(list, input, EvalContext{list, data});
    ASSERT_TRUE(result);
    // A list beyond either bound is replaced by a single error element, not by the stage's 7. The
    // level comes back to the caller's in every case.
    if (c.fails) {
      ASSERT_EQ(result->size(), 1U) << c.caller_level << " " << c.length;
      EXPECT_TRUE(result->elements.front().value.has_error()) << c.caller_level << " " << c.length;
    } else {
      EXPECT_EQ(first_number(*result), 7) << c.caller_level << " " << c.length;
    }
    EXPECT_EQ(data.eval_level(), c.caller_level);
  }
}

TEST(ListEval, LevelIsRestoredWhenAStageThrows) {
  ListEval list = list_of({[](const ElementList&, const EvalContext&) -> std::optional<ElementList> {
    throw std::runtime_error("stage defect");
  }});
  DataContext data;
  // The level is restored even though the stage leaves by an exception, so a failed run cannot
  // leave later runs one level deeper.
  EXPECT_THROW(run_stage(list, number_list(1), EvalContext{list, data}), std::runtime_error);
  EXPECT_EQ(data.eval_level(), 0);
}

TEST(ListEval, LogsChangingStagesOnlyAtDebugLevel) {
  std::ostringstream out;
  auto log = logger("sumlet::eval::list_eval");
  // The pattern "%v" writes the message alone, so the text can be compared exactly. The sinks and
  // level are saved here and restored at the end, so other tests log as before.
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
  sink->set_pattern("%v");
  auto saved_sinks = log->sinks();
  auto saved_level = log->level();
  log->sinks() = {sink};

  int name_requests = 0;
  ListEval list =
      list_of({[](const ElementList&, const EvalContext&) { return number_list(5); },
               [](const ElementList&, const EvalContext&) -> std::optional<ElementList> { return std::nullopt; }},
              &name_requests);
  DataContext data;
  log->set_level(spdlog::level::info);
  // At info level no stage name is asked for and nothing is written, so the cost of naming a stage
  // is paid only when debugging.
  run_stage(list, number_list(1), EvalContext{list, data});
  EXPECT_EQ(name_requests, 0);
  EXPECT_EQ(out.str(), "");

  log->set_level(spdlog::level::debug);
  // Of the two stages, only the first changes the list, so only it is logged, and its name is
  // asked for once.
  run_stage(list, number_list(1), EvalContext{list, data});
  EXPECT_EQ(name_requests, 1);
  // The size only: elements carry the user's text.
  EXPECT_EQ(out.str(), "ScriptedStage: 1 elements\n");

  log->sinks() = saved_sinks;
  log->set_level(saved_level);
}

// The slice is moved out when it is the smaller part of the list and
// evaluated in the list's own buffer when it is the larger: the answer is the
// same either way, and the rest of the list keeps its order.
TEST(EvaluateSlice, ReplacesTheSliceByItsEvaluationWhicheverPartIsLarger) {
  // Each result is total * 10 + level. For the slice 1..4 run at level 1, that is 10 * 10 + 1 =
  // 101. For the empty slice at 2, the total is 0, so a lone 1 is inserted at index 2.
  ListEval sum = list_of({[](const ElementList& l, const EvalContext& c) -> std::optional<ElementList> {
    int total = 0;
    for (const Element& e : l.elements) total += static_cast<int>(*e.value.int_value());
    // The level shows that the slice ran one level below its caller.
    return number_list(total * 10 + static_cast<int>(c.data.eval_level()));
  }});
  struct Case {
    std::size_t start, end;
    std::vector<int> after;
    std::size_t slice_end;
  };
  const Case cases[] = {
      {0, 4, {101, 5}, 1},                                                           // larger: evaluated in place
      {1, 2, {1, 21, 3, 4, 5}, 2},                                                   // smaller: moved out
      {3, 5, {1, 2, 3, 91}, 4},    {0, 5, {151}, 1}, {2, 2, {1, 2, 1, 3, 4, 5}, 3},  // empty: evaluated too
  };
  for (const Case& c : cases) {
    ElementList list;
    for (int n = 1; n <= 5; ++n) list.elements.push_back(number_list(n).elements.front());
    DataContext data;
    // The returned index is just past the slice's result, which here is always one element: start
    // 2 gives 3, start 3 gives 4.
    EXPECT_EQ(evaluate_slice(list, c.start, c.end, EvalContext{sum, data}), c.slice_end) << c.start << "," << c.end;
    std::vector<int> after;
    for (const Element& e : list.elements) after.push_back(static_cast<int>(*e.value.int_value()));
    EXPECT_EQ(after, c.after) << c.start << "," << c.end;
  }
}

}  // namespace
}  // namespace sumlet

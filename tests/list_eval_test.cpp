// SPDX-License-Identifier: MIT
#include "pipeline/list_eval.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <functional>
#include <sstream>

#include "pipeline/eval_limits.h"
#include "sumlet/logging.h"

namespace sumlet {
namespace {

using StageFn = std::function<std::optional<ElementList>(const ElementList&, const EvalContext&)>;

// A stage whose behaviour the test supplies; it counts how often its name is asked.
class ScriptedStage : public Evaluator {
 public:
  explicit ScriptedStage(StageFn fn, int* name_requests = nullptr)
      : fn_(std::move(fn)), name_requests_(name_requests) {}
  std::optional<ElementList> evaluate(const ElementList& list, const EvalContext& context) const override {
    return fn_(list, context);
  }
  std::string_view type_name() const override {
    if (name_requests_ != nullptr) ++*name_requests_;
    return "ScriptedStage";
  }

 private:
  StageFn fn_;
  int* name_requests_;
};

ElementList number_list(int n) { return ElementList{{Element{Value().with_int(n), AttrText{{}, Substr::whole("x")}}}}; }

ListEval list_of(std::vector<StageFn> fns, int* name_requests = nullptr) {
  std::vector<std::unique_ptr<Evaluator>> stages;
  for (auto& fn : fns) stages.push_back(std::make_unique<ScriptedStage>(std::move(fn), name_requests));
  return ListEval(std::move(stages));
}

int first_number(const ElementList& list) { return static_cast<int>(*list.elements.front().value.int_value()); }

TEST(ListEval, WithoutStagesReturnsACopyAndKeepsTheLevel) {
  ListEval empty({});
  DataContext data;
  data.set_eval_level(4);
  auto result = empty.evaluate(number_list(7), EvalContext{empty, data});
  ASSERT_TRUE(result);
  EXPECT_EQ(first_number(*result), 7);
  EXPECT_EQ(data.eval_level(), 4);
}

TEST(ListEval, EachStageSeesThePreviousResultAndEmptyResultsAreIgnored) {
  std::vector<int> seen;
  ListEval list = list_of({
      [&](const ElementList& l, const EvalContext&) {
        seen.push_back(first_number(l));
        return number_list(2);
      },
      [&](const ElementList& l, const EvalContext&) {
        seen.push_back(first_number(l));
        return ElementList{};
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
  auto result = list.evaluate(number_list(1), EvalContext{list, data});
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 2}));
  EXPECT_EQ(first_number(*result), 20);
}

TEST(ListEval, ErrorElementStopsTheRunAndRestoresTheLevel) {
  bool later_stage_ran = false;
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
  auto result = list.evaluate(number_list(1), EvalContext{list, data});
  EXPECT_FALSE(later_stage_ran);
  ASSERT_EQ(result->size(), 2U);
  EXPECT_TRUE(result->elements[1].value.has_error());
  EXPECT_EQ(data.eval_level(), 0);
}

TEST(ListEval, ErrorAlreadyInTheInputDoesNotStop) {
  bool stage_ran = false;
  ListEval list = list_of({[&](const ElementList&, const EvalContext&) -> std::optional<ElementList> {
    stage_ran = true;
    return std::nullopt;
  }});
  DataContext data;
  ElementList input{{Element{Value::with_error(), AttrText{}}}};
  list.evaluate(input, EvalContext{list, data});
  EXPECT_TRUE(stage_ran);
}

TEST(ListEval, NestedRunsSeeTheirCallersLevelPlusOne) {
  std::vector<std::int64_t> levels;
  ListEval inner = list_of({[&](const ElementList&, const EvalContext& c) -> std::optional<ElementList> {
    levels.push_back(c.data.eval_level());
    return std::nullopt;
  }});
  ListEval outer = list_of({
      [&](const ElementList& l, const EvalContext& c) -> std::optional<ElementList> {
        levels.push_back(c.data.eval_level());
        inner.evaluate(l, c);
        return std::nullopt;
      },
      [&](const ElementList&, const EvalContext& c) -> std::optional<ElementList> {
        levels.push_back(c.data.eval_level());
        return std::nullopt;
      },
  });
  DataContext data;
  outer.evaluate(number_list(1), EvalContext{outer, data});
  EXPECT_EQ(levels, (std::vector<std::int64_t>{1, 2, 1}));
  EXPECT_EQ(data.eval_level(), 0);
}

TEST(ListEval, RunsBeyondTheDepthOrWorkBoundFailTheirList) {
  struct Case {
    std::int64_t caller_level;
    std::size_t length;
    bool fails;
  };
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
    auto result = list.evaluate(input, EvalContext{list, data});
    ASSERT_TRUE(result);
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
  EXPECT_THROW(list.evaluate(number_list(1), EvalContext{list, data}), std::runtime_error);
  EXPECT_EQ(data.eval_level(), 0);
}

TEST(ListEval, LogsChangingStagesOnlyAtDebugLevel) {
  std::ostringstream out;
  auto log = logger("sumlet::eval::list_eval");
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
  list.evaluate(number_list(1), EvalContext{list, data});
  EXPECT_EQ(name_requests, 0);
  EXPECT_EQ(out.str(), "");

  log->set_level(spdlog::level::debug);
  list.evaluate(number_list(1), EvalContext{list, data});
  EXPECT_EQ(name_requests, 1);
  // The size only: elements carry the user's text.
  EXPECT_EQ(out.str(), "ScriptedStage: 1 elements\n");

  log->sinks() = saved_sinks;
  log->set_level(saved_level);
}

}  // namespace
}  // namespace sumlet

// SPDX-License-Identifier: MIT
#include "pipeline/recognition/combiner.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "calc/calc_engine.h"
#include "pipeline/recognition/candidate_merger.h"
#include "support/stage_run.h"

namespace sumlet {
namespace {

// Every candidate's Substr points into this text. The ranges and priorities of the candidates, not
// these characters, decide what the merger keeps.
constexpr std::string_view kLine = "abcdefghij";

// A candidate element named by its tag, over [start, start + len) of kLine.
struct Candidate {
  // The tag goes into the element's op attribute, so tags() can read it back after the merge.
  const char* tag;
  std::size_t start;
  std::size_t len;
  // When empty, no priority attribute is set at all; the cases below show this ranks the same as
  // priority 0.
  std::optional<std::int64_t> priority;
};

// Builds one element per candidate, in the order listed, each covering [start, start + len) of
// kLine.
ElementList candidates(const std::vector<Candidate>& list) {
  ElementList out;
  for (const Candidate& c : list) {
    Value value = Value().with_op(c.tag);
    if (c.priority) value.set(AttrKey::priority, *c.priority);
    out.elements.push_back(Element{std::move(value), AttrText{{}, Substr{kLine, c.start, c.len}}});
  }
  return out;
}

// Dereferences the op text without a check, which holds for elements built by candidates().
std::vector<std::string> tags(const ElementList& list) {
  std::vector<std::string> out;
  for (const Element& e : list.elements) out.push_back(*e.value.text(AttrKey::op));
  return out;
}

// The cases pin down how overlaps are settled. A higher priority wins, for example A [0,3) at 10
// against B [2,5) at 20 leaves B. On equal priority, the range starting further right wins. On
// equal start and priority, the candidate added first wins. Touching ranges and zero-length ranges
// never conflict, and the result comes out sorted by start.
TEST(ElementListCombine, OverlapsAreSettledByPriorityThenPosition) {
  struct Case {
    const char* what;
    std::vector<Candidate> accumulated;
    std::vector<Candidate> incoming;
    std::vector<std::string> kept;
  };
  // The last three cases cross byte 64: A [60,70) and B [69,71) share byte 69, A [60,64) and B
  // [64,134) only touch, and A [10,160) spans three 64-byte words.
  const Case cases[] = {
      {"higher priority wins", {{"A", 0, 3, 10}}, {{"B", 2, 3, 20}}, {"B"}},
      {"higher priority wins, reversed", {{"B", 2, 3, 20}}, {{"A", 0, 3, 10}}, {"B"}},
      {"higher priority wins leftwards", {{"A", 0, 3, 20}}, {{"B", 2, 3, 10}}, {"A"}},
      {"equal priorities: further right wins", {{"A", 0, 3, 20}}, {{"B", 2, 3, 20}}, {"B"}},
      {"equal priorities: further right wins, reversed", {{"B", 2, 3, 20}}, {{"A", 0, 3, 20}}, {"B"}},
      {"no priority counts as 0", {{"A", 0, 3, {}}}, {{"B", 2, 3, 1}}, {"B"}},
      {"no priority equals 0", {{"A", 2, 3, {}}}, {{"B", 0, 3, 0}}, {"A"}},
      {"equal in both: accumulated first wins", {{"A", 0, 3, 20}}, {{"B", 0, 2, 20}}, {"A"}},
      {"equal in both: accumulated first wins, swapped", {{"B", 0, 2, 20}}, {{"A", 0, 3, 20}}, {"B"}},
      {"equal in both within one list: earlier wins", {}, {{"A", 0, 3, 20}, {"B", 0, 2, 20}}, {"A"}},
      {"a range inside another", {{"A", 0, 5, 10}}, {{"B", 1, 2, 20}}, {"B"}},
      {"a range around another", {{"A", 0, 5, 20}}, {{"B", 1, 2, 10}}, {"A"}},
      {"touching ranges both stay", {{"A", 0, 2, 0}}, {{"B", 2, 2, 20}}, {"A", "B"}},
      {"blocked by any accepted range", {{"A", 0, 3, 20}, {"C", 4, 3, 20}}, {{"B", 2, 3, 10}}, {"A", "C"}},
      {"zero length stays inside a range", {{"Z", 1, 0, 0}}, {{"A", 0, 3, 0}}, {"A", "Z"}},
      {"zero length never blocks", {{"Z", 1, 0, 99}}, {{"A", 0, 3, 0}}, {"A", "Z"}},
      {"zero length beside a winner", {{"A", 0, 3, 10}, {"Z", 3, 0, 0}}, {{"B", 2, 3, 20}}, {"B", "Z"}},
      {"result in line order", {{"C", 6, 1, 30}}, {{"A", 0, 1, 0}, {"B", 3, 1, 10}}, {"A", "B", "C"}},
      {"result in line order from unordered candidates",
       {{"B", 3, 1, 0}},
       {{"C", 6, 1, 0}, {"A", 0, 1, 0}},
       {"A", "B", "C"}},
      {"overlap across a 64-byte boundary", {{"A", 60, 10, 10}}, {{"B", 69, 2, 20}}, {"B"}},
      {"touching at a 64-byte boundary", {{"A", 60, 4, 10}}, {{"B", 64, 70, 20}}, {"A", "B"}},
      {"a range over three 64-byte words", {{"A", 10, 150, 0}}, {{"B", 100, 1, 20}}, {"B"}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh merger, and the calls run in the order add, add, resolve, take, so no
    // case sees another's candidates.
    CandidateMerger merger;
    merger.add(candidates(c.accumulated));
    merger.add(candidates(c.incoming));
    merger.resolve();
    EXPECT_EQ(tags(merger.take()), c.kept) << c.what;
  }
}

using StageFn = std::function<std::optional<ElementList>(const ElementList&)>;

// Returns whatever its function returns for the list it is given, and ignores the EvalContext, so
// each test scripts exactly what its stage finds.
class ScriptedExtractor final : public Extractor {
 public:
  explicit ScriptedExtractor(StageFn fn) : fn_(std::move(fn)) {}
  std::optional<ElementList> extract(const ElementList& list, const EvalContext&) const override { return fn_(list); }
  std::string_view type_name() const override { return "ScriptedExtractor"; }

 private:
  StageFn fn_;
};

// The Combiner consults its children in the order of fns, which the tests on first-consulted wins
// depend on.
Combiner combiner_of(std::vector<StageFn> fns) {
  std::vector<std::unique_ptr<Extractor>> children;
  for (auto& fn : fns) children.push_back(std::make_unique<ScriptedExtractor>(std::move(fn)));
  return Combiner(std::move(children));
}

// Runs the combiner as a stage on one element holding all of kLine, with an empty ListEval and a
// default DataContext.
std::optional<ElementList> run(const Combiner& combiner) {
  ListEval none({});
  DataContext data;
  return run_stage(combiner, ElementList{{Element::with_str(kLine)}}, {none, data});
}

// Both extractors record length 10. Had the second received the first's output, it would have seen
// the one-byte element "A".
TEST(Combiner, EveryExtractorSeesTheLineNotTheOthersOutput) {
  std::vector<std::size_t> seen_lengths;
  auto record = [&](const ElementList& list) {
    seen_lengths.push_back(list.elements.front().attr_text.substr.len);
    return candidates({{"A", 0, 1, 0}});
  };
  Combiner combiner = combiner_of({record, record});
  EXPECT_EQ(combiner.size(), 2U);
  run(combiner);
  EXPECT_EQ(seen_lengths, (std::vector<std::size_t>{kLine.size(), kLine.size()}));
}

// Both std::nullopt and an empty list count as nothing found, and so does a combiner with no
// children.
TEST(Combiner, NothingFoundGivesNothing) {
  auto nothing = [](const ElementList&) -> std::optional<ElementList> { return std::nullopt; };
  auto empty = [](const ElementList&) -> std::optional<ElementList> { return ElementList{}; };
  EXPECT_FALSE(run(combiner_of({nothing, empty})));
  EXPECT_FALSE(run(combiner_of({})));
}

// "first" and "second" both offer [0,2) at priority 20, and first wins because it was added
// earlier. "outranked" [5,6) at 0 loses to "third" [4,7) at 20.
TEST(Combiner, AmongEqualCandidatesTheExtractorConsultedFirstWins) {
  auto first = [](const ElementList&) { return candidates({{"first", 0, 2, 20}, {"outranked", 5, 1, 0}}); };
  auto second = [](const ElementList&) { return candidates({{"second", 0, 2, 20}}); };
  auto third = [](const ElementList&) { return candidates({{"third", 4, 3, 20}}); };
  auto result = run(combiner_of({first, second, third}));
  ASSERT_TRUE(result);
  EXPECT_EQ(tags(*result), (std::vector<std::string>{"first", "third"}));
}

TEST(Combiner, OverlapsAreSettledAfterEachExtractor) {
  // The second extractor's B displaces A; the third's C then displaces B, but
  // A, dropped already, does not come back.
  auto first = [](const ElementList&) { return candidates({{"A", 0, 3, 10}}); };
  auto second = [](const ElementList&) { return candidates({{"B", 2, 3, 20}}); };
  auto third = [](const ElementList&) { return candidates({{"C", 4, 2, 30}}); };
  auto result = run(combiner_of({first, second, third}));
  ASSERT_TRUE(result);
  EXPECT_EQ(tags(*result), (std::vector<std::string>{"C"}));
}

// (text, kind, byte offset) of each recognised element.
using Found = std::tuple<std::string, std::string, std::size_t>;

TEST(Combiner, RecognitionOfRealLines) {
  // The engine is built once for the whole process, and its real parse list is used.
  static const std::unique_ptr<CalcEngine> calc = CalcEngine::with_config({});
  // The test relies on the parse list's first stage being a Combiner; if it is not, the cast gives
  // nullptr and the assertion stops the test.
  const auto* combiner = dynamic_cast<const Combiner*>(&calc->parse_list().stage(0));
  ASSERT_NE(combiner, nullptr);
  struct Case {
    std::string_view line;
    std::vector<Found> found;
  };
  // Offsets are byte offsets into the line. "12,345.6" is read as one Number, grouping comma and
  // all.
  const Case cases[] = {
      // Scientific beats the number 1, the variable e and the number 5.
      {"1e5", {{"1e5", "Number", 0}}},
      // Scientific beats the minus sign inside it.
      {"2e-3 m", {{"2e-3", "Number", 0}, {"m", "Unit", 5}}},
      {"10x5", {{"10", "Number", 0}, {"x", "Op", 2}, {"5", "Number", 3}}},
      {"0x10 + 1", {{"0x10", "Number", 0}, {"+", "Op", 5}, {"1", "Number", 7}}},
      {"6 divided by 3", {{"6", "Number", 0}, {"divided by", "Op", 2}, {"3", "Number", 13}}},
      {"255 in hex", {{"255", "Number", 0}, {"in", "Op", 4}, {"hex", "Unit", 7}}},
      {"12,345.6 + 7", {{"12,345.6", "Number", 0}, {"+", "Op", 9}, {"7", "Number", 11}}},
  };
  for (const Case& c : cases) {
    // Each line runs on its own copy of the engine's data, so one line cannot change what the next
    // one sees.
    DataContext data = calc->data();
    // Only the combiner runs here, not the later stages, so the result shows recognition before
    // any evaluation.
    auto result = run_stage(*combiner, ElementList{{Element::with_str(c.line)}}, {calc->eval_list(), data});
    ASSERT_TRUE(result) << c.line;
    std::vector<Found> found;
    for (const Element& e : result->elements) {
      const Substr& range = e.attr_text.substr;
      // Each recognised element must carry exactly one attribute, and that attribute's kind gives
      // the name compared in found.
      ASSERT_EQ(e.attr_text.attrs.size(), 1U) << c.line;
      found.emplace_back(std::string(range.str()), std::string(attr_kind_name(e.attr_text.attrs[0].kind)), range.start);
    }
    EXPECT_EQ(found, c.found) << c.line;
  }
}

}  // namespace
}  // namespace sumlet

// SPDX-License-Identifier: MIT
// The calculator's per-line memo must never change an answer: every document
// is checked against a calculator that evaluates every line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calc/calc_engine.h"

namespace sumlet {
namespace {

using Lines = std::vector<std::string>;

CalcConfig fixed_clock() {
  CalcConfig config;
  config.now = "2026-12-16T09:00";
  config.time_zone = "Europe/Lisbon";
  return config;
}

std::string read_text(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Lines split_lines(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

Lines results(const CalcEngine& engine, Lines lines, std::uint32_t precision = 2) {
  Lines out;
  for (auto& result : engine.calc(CalcInput{std::move(lines), FormatOptions{precision}}).result) {
    out.push_back(*result.value);
  }
  return out;
}

// A remembering calculator beside one that forgets before every document.
class LineMemoTest : public ::testing::Test {
 protected:
  std::unique_ptr<CalcEngine> engine = CalcEngine::with_config(fixed_clock());
  std::unique_ptr<CalcEngine> reference = CalcEngine::with_config(fixed_clock());

  void load_rates(const std::string& rates) {
    engine->load_rates(rates, "");
    reference->load_rates(rates, "");
  }
  // The remembering calculator's answers, checked against a fresh run's.
  Lines run(const Lines& lines, std::uint32_t precision = 2) {
    Lines got = results(*engine, lines, precision);
    reference->forget_last_document();
    EXPECT_EQ(got, results(*reference, lines, precision));
    return got;
  }
  std::size_t replayed() const { return engine->memo().replayed(); }
};

TEST_F(LineMemoTest, EditsReevaluateOnlyTheLinesThatReadWhatChanged) {
  const Lines base{"prev",  "rent 1200", "power 84.50 + 12%", "sum",      "prev * 2", "", "5 inches in cm", "pi * 2",
                   "1 / 0", "sum",       "prev + 1",          "prev + 1", "notes"};
  Lines typed = base;
  typed[1] = "rent 12000";
  Lines inserted = typed;
  inserted.insert(inserted.begin() + 4, "3");
  Lines removed = inserted;
  removed.erase(removed.begin() + 1);
  Lines no_value_first = removed;
  no_value_first.erase(no_value_first.begin() + 1, no_value_first.begin() + 4);
  Lines variables{"price = 20", "qty: 3", "price * qty", "", "rent = 1200", "rent + price", "average", "total"};
  Lines repriced = variables;
  repriced[0] = "price = 25";
  Lines named = repriced;
  named.insert(named.begin() + 4, "tax = 2");
  struct Step {
    const char* what;
    Lines lines;
    std::uint32_t precision;
    std::size_t replayed;  // lines taken from the memo
  };
  const Step steps[] = {
      {"the first run", base, 2, 0},
      {"the same document", base, 2, 13},
      // The changed line, then "sum" and "prev * 2", which read what it changed; the empty line
      // ends the total, so the second "sum" is the same as before.
      {"a number changed", typed, 2, 10},
      // The new line and "prev * 2" after it.
      {"a line inserted", inserted, 2, 12},
      // "sum", and the line before it, which now starts before "prev" is a name: a new
      // name may change how a line reads. "prev * 2" still follows the same "3".
      {"a line removed", removed, 2, 11},
      // "prev * 2" now reads an empty "prev"; "prev" becomes a name two lines later.
      {"the valued lines before \"prev * 2\" removed", no_value_first, 2, 7},
      {"another precision", no_value_first, 7, 0},
      {"back to the start", base, 2, 0},
      {"variables", variables, 2, 0},
      // The assignment, the two lines that read "price", and the second block's average and total.
      {"a variable's value changed", repriced, 2, 3},
      // A new name may change how every later line reads, so they are all evaluated.
      {"a variable added", named, 2, 4},
      {"a block of three", {"10", "0", "average"}, 2, 0},
      // The same total over fewer lines: the average reads the count as well.
      {"a line of the block removed", {"10", "average"}, 2, 1},
      {"emptied", {}, 2, 0},
      {"one empty line", {""}, 2, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    run(step.lines, step.precision);
    EXPECT_EQ(replayed(), step.replayed);
  }
}

// Documents of every kind the calculator reads, from the case files and the
// benchmarks' mixed document, edited at random as a person types: characters
// typed and erased, lines broken and joined, lines pasted and deleted.
TEST_F(LineMemoTest, RandomEditsOfRealDocumentsGiveAFreshRunsAnswers) {
  const std::filesystem::path cases(SUMLET_CASES_DIR);
  load_rates(read_text(cases / ".." / ".." / "bench" / "documents" / "rates.json"));
  std::vector<Lines> documents;
  Lines pool;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(cases)) {
    if (entry.path().extension() != ".txt") continue;
    Lines document;
    for (const std::string& line : split_lines(read_text(entry.path()))) {
      const std::size_t arrow = line.rfind(" \u21D2 ");
      if ((line.starts_with("#") && arrow == std::string::npos) || line.starts_with("@")) {
        // A case file's documents are separated as blank lines would.
        if (line == "@document" || line == "@end") document.emplace_back();
        continue;
      }
      document.push_back(arrow == std::string::npos ? line : line.substr(0, arrow));
    }
    pool.insert(pool.end(), document.begin(), document.end());
    documents.push_back(std::move(document));
  }
  ASSERT_GT(documents.size(), 10U);
  const Lines mixed = split_lines(read_text(cases / ".." / ".." / "bench" / "documents" / "mixed.txt"));
  ASSERT_GT(mixed.size(), 1000U);
  pool.insert(pool.end(), mixed.begin(), mixed.end());
  for (std::size_t start = 0; start + 60 <= mixed.size(); start += mixed.size() / 4) {
    documents.emplace_back(mixed.begin() + static_cast<long>(start), mixed.begin() + static_cast<long>(start + 60));
  }
  documents.push_back({"Budget", "rent = 1200", "food: 320.50", "rent + food", "total", "average", "", "x = 3",
                       "y = x * 2", "y + prev", "x = y", "x", "avg", "days until Christmas", "today + 3 days",
                       "now in Tokyo", "2 hours 30 min + 45 min", "sum"});

  std::mt19937 random(18);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const std::string keys = "0123456789 .+-*/%()=:xyaet";
  std::size_t total = 0;
  std::size_t from_memo = 0;
  for (const Lines& document : documents) {
    // Long case files are cut to a window, so each edit is checked on a document of some size.
    Lines lines = document;
    if (lines.size() > 120) {
      const std::size_t from = pick(lines.size() - 120);
      lines = Lines(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(from + 120));
    }
    std::uint32_t precision = 2;
    run(lines, precision);
    for (int step = 0; step < 30; ++step) {
      const std::size_t at = lines.empty() ? 0 : pick(lines.size());
      switch (pick(8)) {
        case 0:  // a pasted line
          lines.insert(lines.begin() + static_cast<long>(lines.empty() ? 0 : pick(lines.size() + 1)),
                       pool[pick(pool.size())]);
          break;
        case 1:  // a deleted line
          if (!lines.empty()) lines.erase(lines.begin() + static_cast<long>(at));
          break;
        case 2:  // Enter: the line broken in two
          if (!lines.empty()) {
            const std::size_t column = pick(lines[at].size() + 1);
            lines.insert(lines.begin() + static_cast<long>(at + 1), lines[at].substr(column));
            lines[at].resize(column);
          }
          break;
        case 3:  // Backspace at a line's start: joined with the line above
          if (at > 0) {
            lines[at - 1] += lines[at];
            lines.erase(lines.begin() + static_cast<long>(at));
          }
          break;
        case 4:  // Backspace inside a line
          if (!lines.empty() && !lines[at].empty()) lines[at].erase(pick(lines[at].size()), 1);
          break;
        case 5:
          if (pick(4) == 0) precision = precision == 2 ? 7 : 2;
          break;
        default:  // a key typed
          if (lines.empty()) lines.emplace_back();
          lines[at].insert(pick(lines[at].size() + 1), 1, keys[pick(keys.size())]);
      }
      SCOPED_TRACE(::testing::PrintToString(lines));
      run(lines, precision);
      total += lines.size();
      from_memo += replayed();
      if (HasFailure()) return;
    }
  }
  // Most lines of most edits came from the memo, so the comparisons above checked it at work.
  EXPECT_GT(from_memo, total / 2) << from_memo << " of " << total;
}

TEST_F(LineMemoTest, LinesThatReadTheSystemClockAreEvaluatedEveryTime) {
  engine = CalcEngine::with_config(CalcConfig{});
  const Lines lines{"2 + 2", "now", "today", "days until Dec 25", "3 days from today", "Mar 3", "2026-01-01 + 3 days"};
  results(*engine, lines);
  results(*engine, lines);
  // The sum and the fixed date, never the clock's lines.
  EXPECT_EQ(replayed(), 2U);
}

TEST_F(LineMemoTest, NewRatesAreNotAnsweredFromTheMemo) {
  const Lines lines{"10 USD in EUR", "sum"};
  load_rates(R"({"base":"USD","rates":{"USD":1,"EUR":0.5}})");
  const Lines before = run(lines);
  load_rates(R"({"base":"USD","rates":{"USD":1,"EUR":0.25}})");
  const Lines after = run(lines);
  EXPECT_NE(after, before);
  EXPECT_EQ(replayed(), 0U);
}

TEST_F(LineMemoTest, ACalculatorForOneRequestRemembersNothing) {
  CalcConfig once = fixed_clock();
  once.remember_last_document = false;
  engine = CalcEngine::with_config(once);
  const Lines lines{"x = 4", "x * 2", "sum", "5 km in m"};
  run(lines);
  run(lines);
  EXPECT_EQ(replayed(), 0U);
}

}  // namespace
}  // namespace sumlet

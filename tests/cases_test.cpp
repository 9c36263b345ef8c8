// SPDX-License-Identifier: MIT
// Runs the case files in tests/cases and its folders: one "input ⇒ expected result" per line,
// each line calculated as a document of its own. "# ..." lines without the
// arrow are comments (a case may be a heading: "# Plan 2028 ⇒ ?"),
// "@precision N" sets the precision for the cases after it and "@rates FILE"
// (relative to tests/) loads a rate file into the calculator of the file. The
// cases between "@document" and "@end" are one document, calculated together,
// so that variables, "prev" and "sum" carry from line to line.
// "@now TIME" and "@tz ZONE" fix the clock and the local zone (as sumlet-cli's
// --now and --tz do) for the cases after them; every file starts with the
// clock at 2026-12-16T09:00 in Europe/Lisbon, so no case depends on the day
// it runs. "@locale NAME" reads and shows the numbers of the cases after it as
// that locale writes them (as sumlet-cli's --locale does), and "@group-digits
// on" or "off" groups their results' digits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "calc/calc_engine.h"

namespace sumlet {
namespace {

constexpr std::string_view kArrow = " \u21D2 ";

std::string read_text(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class CaseFile : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(CaseFile, EveryLineGivesItsResult) {
  std::ifstream file(GetParam());
  ASSERT_TRUE(file) << GetParam();
  std::string line;
  FormatOptions options;
  CalcConfig config;
  config.now = "2026-12-16T09:00";
  config.time_zone = "Europe/Lisbon";
  Calc calc = Calc::with_config(config);
  std::vector<std::string> rate_texts;
  int line_number = 0;
  int cases = 0;
  bool in_document = false;
  CalcInput document;
  std::vector<std::pair<int, std::string>> expected_results;  // line number, result
  while (std::getline(file, line)) {
    ++line_number;
    if (line.empty() || (line.starts_with("#") && line.find(kArrow) == std::string::npos)) continue;
    if (line == "@document") {
      in_document = true;
      document = CalcInput{{}, options};
      expected_results.clear();
      continue;
    }
    if (line == "@end") {
      ASSERT_TRUE(in_document) << GetParam().filename() << ":" << line_number << ": @end without @document";
      in_document = false;
      CalcOutput output = calc.calc(document);
      for (std::size_t i = 0; i < expected_results.size(); ++i) {
        EXPECT_EQ(*output.result.at(i).value, expected_results[i].second)
            << GetParam().filename().string() << ":" << expected_results[i].first << ": " << document.input[i];
      }
      cases += static_cast<int>(expected_results.size());
      continue;
    }
    if (line.starts_with("@precision ")) {
      options.precision = static_cast<std::uint32_t>(std::stoul(line.substr(11)));
      continue;
    }
    if (line.starts_with("@locale ")) {
      options.locale = line.substr(8);
      continue;
    }
    if (line.starts_with("@group-digits ")) {
      options.group_digits = line.substr(14) == "on";
      continue;
    }
    if (line.starts_with("@rates ")) {
      std::string rates = read_text(std::filesystem::path(SUMLET_CASES_DIR) / ".." / line.substr(7));
      ASSERT_FALSE(rates.empty()) << line;
      calc.load_rates(rates);
      rate_texts.push_back(std::move(rates));
      continue;
    }
    if (line.starts_with("@now ") || line.starts_with("@tz ")) {
      (line.starts_with("@now ") ? config.now : config.time_zone) = line.substr(line.find(' ') + 1);
      // A new calculator for the new clock, with the rates loaded so far.
      calc = Calc::with_config(config);
      for (const std::string& rates : rate_texts) calc.load_rates(rates);
      continue;
    }
    std::size_t arrow = line.rfind(kArrow);
    ASSERT_NE(arrow, std::string::npos) << GetParam().filename() << ":" << line_number << " has no arrow";
    std::string input = line.substr(0, arrow);
    std::string expected = line.substr(arrow + kArrow.size());
    if (in_document) {
      document.input.push_back(input);
      expected_results.emplace_back(line_number, expected);
      continue;
    }
    CalcOutput output = calc.calc(CalcInput{{input}, options});
    EXPECT_EQ(*output.result.at(0).value, expected)
        << GetParam().filename().string() << ":" << line_number << ": " << input;
    ++cases;
  }
  EXPECT_FALSE(in_document) << GetParam().filename() << " ends inside a document";
  EXPECT_GT(cases, 0);
}

std::vector<std::filesystem::path> case_files() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SUMLET_CASES_DIR)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseFile, testing::ValuesIn(case_files()),
                         [](const testing::TestParamInfo<std::filesystem::path>& info) {
                           return info.param.stem().string();
                         });

}  // namespace
}  // namespace sumlet

// SPDX-License-Identifier: MIT
// sumlet-cli: the engine for terminals and scripts.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_options.h"
#include "document_lines.h"
#include "sumlet/calc.h"
#include "sumlet/document_forms.h"

namespace {

using sumlet::cli::CliOptions;
using sumlet::cli::OutputMode;

std::string read_all(std::istream& stream) {
  std::ostringstream text;
  text << stream.rdbuf();
  return std::move(text).str();
}

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string text = read_all(file);
  if (file.bad()) return std::nullopt;
  return text;
}

std::string read_stdin() { return read_all(std::cin); }

// The locale to read and show numbers in; one ICU does not know is warned of and left for the point format.
std::string number_locale(const CliOptions& options) {
  std::string locale = options.locale.value_or(sumlet::environment_locale());
  if (sumlet::knows_number_format(locale)) return locale;
  std::cerr << "sumlet-cli: warning: unknown locale '" << locale
            << "'; numbers are read and shown with a decimal point\n";
  return {};
}

int run(const CliOptions& options) {
  sumlet::CalcConfig config;
  config.now = options.now;
  config.time_zone = options.time_zone;
  config.remember_last_document = false;  // one document, then the program ends
  std::optional<sumlet::Calc> made;
  try {
    made = sumlet::Calc::with_config(config);
  } catch (const std::invalid_argument& e) {
    std::cerr << "sumlet-cli: " << e.what() << " (see --help)\n";
    return 2;
  }
  sumlet::Calc& calc = *made;
  for (const std::string& path : options.rate_files) {
    auto text = read_file(path);
    if (!text) {
      std::cerr << "sumlet-cli: cannot read rates file " << path << '\n';
      return 1;
    }
    // Each file is a feed of its own, so two files may give the same currency.
    const sumlet::RatesInfo read = calc.load_rates(*text, path);
    if (read.rates == 0) std::cerr << "sumlet-cli: no exchange rates in " << path << '\n';
  }

  if (options.mode == OutputMode::Json) {
    std::string response = calc.calc_json(read_stdin());
    std::cout << response << '\n';
    // Well-formed requests are answered with a result list, malformed ones with one error object.
    return response.starts_with("{\"result\":") ? 0 : 1;
  }

  std::string document;
  if (options.document_path) {
    auto text = read_file(*options.document_path);
    if (!text) {
      std::cerr << "sumlet-cli: cannot read " << *options.document_path << '\n';
      return 1;
    }
    document = std::move(*text);
  } else {
    document = read_stdin();
  }
  std::vector<std::string> lines = sumlet::cli::split_document(document);
  document = {};
  const sumlet::FormatOptions format{options.precision, number_locale(options), options.group_digits};
  // The results alone need no copy of the lines.
  const bool results_only = options.mode == OutputMode::Results;
  sumlet::CalcOutput output = calc.calc(sumlet::CalcInput{results_only ? std::move(lines) : lines, format});
  std::vector<std::string> results;
  results.reserve(output.result.size());
  for (auto& result : output.result) results.push_back(std::move(result.value).value_or("?"));
  switch (options.mode) {
    case OutputMode::Results:
      for (const std::string& result : results) std::cout << result << '\n';
      break;
    case OutputMode::Markdown:
      std::cout << sumlet::markdown_document(lines, results);
      break;
    case OutputMode::Csv:
      std::cout << sumlet::csv_document(lines, results);
      break;
    default:
      std::cout << sumlet::aligned_document(lines, results);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Unsynchronised streams are buffered: kept in step with C stdio, they read
  // and write a byte at a time, a cost comparable to answering the line.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = sumlet::cli::parse_cli_options(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "sumlet-cli: " << *error << " (see --help)\n";
    return 2;
  }
  const CliOptions& options = std::get<CliOptions>(parsed);
  if (options.mode == OutputMode::Help) {
    std::cout << sumlet::cli::kUsage;
    return 0;
  }
  try {
    return run(options);
  } catch (const std::exception& e) {
    std::cerr << "sumlet-cli: " << e.what() << '\n';
    return 1;
  }
}

// SPDX-License-Identifier: MIT
#include "bench_documents.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace sumlet::bench {

std::string document_text(std::string_view name) {
  // The name is joined under the directory that the SUMLET_BENCH_DOCUMENTS macro names.
  std::filesystem::path path = std::filesystem::path(SUMLET_BENCH_DOCUMENTS) / name;
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened throws rather than giving an empty text.
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> document_lines(std::string_view name) {
  std::istringstream text(document_text(name));
  std::vector<std::string> lines;
  // getline drops each line feed; a last line without one is still kept, and a trailing line feed
  // adds no empty line.
  for (std::string line; std::getline(text, line);) lines.push_back(std::move(line));
  return lines;
}

std::vector<LineType> line_types() {
  std::vector<LineType> types;
  for (const std::string& line : document_lines("line-types.txt")) {
    std::size_t tab = line.find('\t');
    // Each line is split at its first tab, id before and pattern after; a line without a tab is
    // all id with an empty pattern.
    types.push_back(LineType{line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
  }
  return types;
}

std::string request_json(const std::vector<std::string>& lines) {
  // For example, lines {"1+1"} give {"input":["1+1"],"options":{"precision":2}}.
  return nlohmann::json{{"input", lines}, {"options", {{"precision", 2}}}}.dump();
}

}  // namespace sumlet::bench

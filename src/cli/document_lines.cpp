// SPDX-License-Identifier: MIT
#include "document_lines.h"

#include <algorithm>

namespace sumlet::cli {

std::vector<std::string> split_document(std::string_view document) {
  std::vector<std::string> lines;
  if (document.empty()) return lines;
  if (document.back() == '\n') document.remove_suffix(1);
  // Counted first: grown line by line, a long document's lines would move and be held twice.
  lines.reserve(static_cast<std::size_t>(std::count(document.begin(), document.end(), '\n')) + 1);
  std::size_t from = 0;
  while (true) {
    std::size_t at = document.find('\n', from);
    std::string_view line = document.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return lines;
}

}  // namespace sumlet::cli

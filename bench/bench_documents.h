// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sumlet::bench {

// One line type of the mixed document: a short id and the template it follows.
struct LineType {
  std::string id;
  std::string pattern;
};

// The committed documents of bench/documents, read whole. A missing file
// throws: a benchmark over an empty document would measure nothing.
std::string document_text(std::string_view name);
// The document's lines, without their line feeds.
std::vector<std::string> document_lines(std::string_view name);
// The line types in the order the mixed document cycles through them.
std::vector<LineType> line_types();
// A calc_json request for the lines at precision 2.
std::string request_json(const std::vector<std::string>& lines);

}  // namespace sumlet::bench

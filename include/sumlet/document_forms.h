// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace sumlet {

// A document with its results, in the forms it leaves the program in: what `sumlet-cli` prints and what the
// window copies and exports. `results` holds one result per line; "?" or "" is a line without one.

// Each line followed by its result, right-aligned in one column as the window shows them.
std::string aligned_document(const std::vector<std::string>& lines, const std::vector<std::string>& results);

// A Markdown table of two columns, the line and its result; "|" and "\\" in a cell are escaped.
std::string markdown_document(const std::vector<std::string>& lines, const std::vector<std::string>& results);

// CSV records (RFC 4180, CRLF line ends) of the line and its result, a header first; no result is an empty field.
std::string csv_document(const std::vector<std::string>& lines, const std::vector<std::string>& results);

}  // namespace sumlet

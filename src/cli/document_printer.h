// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sumlet::cli {

// Lines as the editor sees them: split at line feeds, a final line feed ending
// the last line rather than starting an empty one, carriage returns dropped.
std::vector<std::string> split_document(std::string_view document);

// Each line followed by its result, right-aligned in one column as the window
// shows them; lines without a result ("?") show none.
std::string aligned_document(const std::vector<std::string>& lines, const std::vector<std::string>& results);

// A Markdown table of two columns, the line and its result; "|" and "\\" in a cell are escaped.
std::string markdown_document(const std::vector<std::string>& lines, const std::vector<std::string>& results);

// CSV records (RFC 4180, CRLF line ends) of the line and its result, a header first; no result is an empty field.
std::string csv_document(const std::vector<std::string>& lines, const std::vector<std::string>& results);

}  // namespace sumlet::cli

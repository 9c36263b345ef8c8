// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sumlet::cli {

// Lines as the editor sees them: split at line feeds, a final line feed ending
// the last line rather than starting an empty one, carriage returns dropped.
std::vector<std::string> split_document(std::string_view document);

}  // namespace sumlet::cli

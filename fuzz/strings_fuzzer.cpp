// SPDX-License-Identifier: MIT
// A strings file of arbitrary bytes. Each line's first quoted word is looked
// up as a key, so the entries found are also cut into pieces, and the pieces
// must join back into the value.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "fuzz_calc.h"
#include "vocabulary/strings_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = sumlet::fuzz::as_text(data, size);
  sumlet::StringsParser parser;
  parser.parse_text(text);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t open = line.find('"');
    const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
    if (close == std::string_view::npos) continue;
    const std::string_view key = line.substr(open + 1, close - open - 1);
    const std::optional<std::string_view> value = parser.get_string(key);
    if (!value) continue;
    std::string joined;
    for (std::string_view piece : parser.get_strings(key)) joined.append(piece).push_back(',');
    joined.pop_back();
    if (joined != *value) std::abort();
  }
  return 0;
}

// SPDX-License-Identifier: MIT
#include "vocabulary/strings_parser.h"

#include <algorithm>

#include "text/compiled_regex.h"

namespace sumlet {
namespace {

// Greedy on both sides: the key runs to the last separator that still fits,
// the value to the last quote of the line. The format has no escapes.
const Regex& line_pattern() {
  // For the line "a" = "b" = "c", the greedy key is a" = "b and the value is c.
  static const Regex pattern(R"re("(.*)"\s*=\s*"(.*)")re");
  return pattern;
}

// The span is dereferenced unchecked. Both groups are mandatory in the pattern, so a match always
// sets them.
std::string_view slice(std::string_view line, const std::optional<TextSpan>& span) {
  return line.substr(span->start, span->len);
}

}  // namespace

void StringsParser::parse_text(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A final line with no newline consumes the rest of the text and ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // This drops the carriage return of CRLF endings. A final unterminated line keeps any trailing
    // one.
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);

    const auto groups = line_pattern().captures(line);
    if (!groups) continue;
    // A repeated key replaces the earlier value, and the new Entry starts unread again.
    strings_.insert_or_assign(std::string(slice(line, (*groups)[1])), Entry{std::string(slice(line, (*groups)[2]))});
  }
}

std::vector<std::string_view> StringsParser::get_strings(std::string_view key) const {
  const auto value = get_string(key);
  if (!value) return {};
  std::vector<std::string_view> pieces;
  std::string_view rest = *value;
  // "a,,b" gives "a", "" and "b"; "a, b" gives "a" and " b", with the space kept.
  for (std::size_t comma = rest.find(','); comma != std::string_view::npos; comma = rest.find(',')) {
    pieces.push_back(rest.substr(0, comma));
    rest.remove_prefix(comma + 1);
  }
  pieces.push_back(rest);
  return pieces;
}

std::optional<std::string_view> StringsParser::get_string(std::string_view key) const {
  const auto found = strings_.find(key);
  if (found == strings_.end()) return std::nullopt;
  // read is mutable, so this const lookup can still record the key for unread_keys.
  found->second.read = true;
  return found->second.value;
}

std::vector<std::string> StringsParser::unread_keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : strings_) {
    if (!entry.read) keys.push_back(key);
  }
  // Map order is unspecified, and sorting makes the self-check's list stable.
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<std::string_view> StringsParser::keys() const {
  std::vector<std::string_view> keys;
  keys.reserve(strings_.size());
  for (const auto& entry : strings_) keys.emplace_back(entry.first);
  return keys;
}

}  // namespace sumlet

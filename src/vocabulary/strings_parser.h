// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sumlet {

// Reads the strings format: one `"key" = "value";` entry per line, anything
// else ignored. Views handed out stay valid until the key is read again or
// the parser is destroyed.
class StringsParser {
 public:
  // Never fails: lines that are not entries are skipped; a key read again takes the new value.
  void parse_text(std::string_view text);

  // The value cut at every comma, pieces untrimmed and empty ones kept; empty when the key is absent.
  std::vector<std::string_view> get_strings(std::string_view key) const;
  std::optional<std::string_view> get_string(std::string_view key) const;
  // Every key, in no particular order.
  std::vector<std::string_view> keys() const;

  // The keys no get_string or get_strings has asked for yet, sorted: the
  // vocabulary's self-check, since every key is there to be read.
  std::vector<std::string> unread_keys() const;

 private:
  // Transparent, so lookups by string_view need no temporary string.
  struct KeyHash : std::hash<std::string_view> {
    using is_transparent = void;
  };

  struct Entry {
    std::string value;
    mutable bool read = false;
  };
  std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> strings_;
};

}  // namespace sumlet

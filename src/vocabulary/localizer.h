// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/strings_parser.h"

namespace sumlet {

// The vocabulary the engine registers: the built-in text, with an optional
// localization file layered over it that adds variants and replaces formats.
class Localizer {
 public:
  // Failures are logged, not reported: the engine then runs on the built-in text alone.
  void parse_loc_file(const std::string& path);
  void parse_builtin(std::string_view text);

  // The localization file's pieces first, then the built-in ones.
  std::vector<std::string_view> get_strings(std::string_view key) const;
  // The localization file's value when it has the key, otherwise the built-in one.
  std::optional<std::string_view> get_string(std::string_view key) const;

  // Each table alone, for consumers that keep localized and built-in entries apart.
  const StringsParser& loc() const { return loc_; }
  const StringsParser& builtin() const { return base_; }

 private:
  StringsParser base_;
  StringsParser loc_;
};

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "text/compiled_regex.h"

namespace sumlet {

// A number's first sign: a digit or a point that no letter, digit, point or
// comma stands right before, nor an "x" that ends a word. The sign is read
// before the looks behind it, each one sign longer for it: the search then
// passes from digit to digit, where looks at the start ran at every byte.
inline constexpr std::string_view kNumberFirstSign =
    R"([.\d](?<![A-WYZa-wyz_\d.,].)(?<![A-Za-z_][xX].)(?<!\D\s[xX].)(?<!^[xX].))";
// What follows it in the point format: digits and points, commas not
// followed by white space, white space before either, and underscores
// before a digit.
inline constexpr std::string_view kPointNumberRest = R"((?:\s*[.\d]|\s*,(?!\s)|_(?=\d))*)";

// The matches of kNumberFirstSign then kPointNumberRest in the text, as
// Regex::find_all gives them, read byte by byte: every line has its numbers
// searched, and within ASCII the pattern's classes are a few bytes each.
// Nothing for a text beyond ASCII, where they are Unicode's and only the
// pattern tells.
std::optional<std::vector<TextSpan>> scan_ascii_point_numbers(std::string_view text);

}  // namespace sumlet

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace sumlet::shell {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// `bytes` with each byte that starts no valid sequence as U+FFFD, so that it can be shown.
std::string with_replacement_characters(std::string_view bytes);

}  // namespace sumlet::shell

// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace sumlet::shell {

// `value` as JSON text for the page: ASCII only, so that it can stand inside a script as a literal, and with any
// ill-formed UTF-8 in its strings replaced by U+FFFD, so that one odd byte cannot turn an answer into an error.
std::string json_text(const nlohmann::json& value);

}  // namespace sumlet::shell

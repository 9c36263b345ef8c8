// SPDX-License-Identifier: MIT
#include "text/json_text.h"

namespace sumlet::shell {

std::string json_text(const nlohmann::json& value) {
  // With -1 there is no indentation, and true escapes every non-ASCII character.
  return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace sumlet::shell

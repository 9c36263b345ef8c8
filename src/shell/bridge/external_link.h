// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace sumlet::shell {

// Whether the user's default handler may be given `uri` when the user clicks a link to it: a web address with a
// host (https, http) or a mail address (mailto), without spaces or control characters, which handlers take in
// ways of their own. Schemes are compared without regard to case.
bool opens_externally(std::string_view uri);

}  // namespace sumlet::shell

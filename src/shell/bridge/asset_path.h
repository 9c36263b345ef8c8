// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sumlet::shell {

// The Content-Security-Policy every file of the page is served with: its own files only, no frames, plugins,
// forms, base address changes or connections, and no page may embed it. Styles may also be written by the page:
// the editing component writes its own into a style element; they can load nothing from elsewhere.
inline constexpr const char* kPagePolicy =
    "default-src 'self'; style-src 'self' 'unsafe-inline'; connect-src 'none'; frame-src 'none'; "
    "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// The bundle path a request path names: "/" is "/index.html". Nothing for anything but a plain path of letters,
// digits, '-', '_' and '.' segments: no "..", ".", empty segments ("//"), escapes or other characters, so that no
// path can reach outside the page's files however it is spelt.
std::optional<std::string> bundle_path(std::string_view request_path);

}  // namespace sumlet::shell

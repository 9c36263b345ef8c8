// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sumlet::shell {

// Where the page sends a calculation it waits for (see BridgeTransport::answer_now).
inline constexpr std::string_view kCallPath = "/bridge/call";

// The Content-Security-Policy every file of the page is served with: its own files only, no frames, plugins,
// forms, base address changes or connections but the one to kCallPath, and no page may embed it. Styles may
// also be written by the page: the editing component writes its own into a style element; they can load nothing
// from elsewhere.
inline constexpr const char* kPagePolicy =
    "default-src 'self'; style-src 'self' 'unsafe-inline'; connect-src app://localhost/bridge/call; "
    "frame-src 'none'; object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
static_assert(std::string_view(kPagePolicy).find(kCallPath) != std::string_view::npos);

// The bundle path a request path names: "/" is "/index.html". Nothing for anything but a plain path of letters,
// digits, '-', '_' and '.' segments: no "..", ".", empty segments ("//"), escapes or other characters, so that no
// path can reach outside the page's files however it is spelt.
std::optional<std::string> bundle_path(std::string_view request_path);

}  // namespace sumlet::shell

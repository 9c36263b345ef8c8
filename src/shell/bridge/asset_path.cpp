// SPDX-License-Identifier: MIT
#include "bridge/asset_path.h"

#include <algorithm>

namespace sumlet::shell {
namespace {

bool plain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

}  // namespace

std::optional<std::string> bundle_path(std::string_view request_path) {
  // Both the empty path and the root name the index page.
  if (request_path.empty() || request_path == "/") return "/index.html";
  if (request_path.front() != '/') return std::nullopt;
  std::string_view rest = request_path.substr(1);
  // Walks the segments one by one; e.g. "/a/b.js" checks "a", then "b.js", and returns "/a/b.js"
  // unchanged, while "/a/" fails on its empty last segment.
  for (;;) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (segment.empty() || segment == "." || segment == ".." || !std::all_of(segment.begin(), segment.end(), plain)) {
      return std::nullopt;
    }
    // No further slash means every segment passed, so the request path itself is the answer.
    if (slash == std::string_view::npos) return std::string(request_path);
    rest.remove_prefix(slash + 1);
  }
}

}  // namespace sumlet::shell

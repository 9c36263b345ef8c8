// SPDX-License-Identifier: MIT
#include "bridge/external_link.h"

#include <algorithm>
#include <cctype>

namespace sumlet::shell {
namespace {

bool starts_with_scheme(std::string_view uri, std::string_view scheme) {
  return uri.size() > scheme.size() && std::equal(scheme.begin(), scheme.end(), uri.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool opens_externally(std::string_view uri) {
  if (!std::all_of(uri.begin(), uri.end(), [](char c) { return static_cast<unsigned char>(c) > ' ' && c != '\x7f'; })) {
    return false;
  }
  for (std::string_view web : {"https://", "http://"}) {
    if (!starts_with_scheme(uri, web)) continue;
    const std::string_view rest = uri.substr(web.size());
    // A host, not a path or an empty authority.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#' && rest.front() != '@';
  }
  // An address alone: query parameters can attach files ("attach=") or add hidden recipients in some mail programs.
  return starts_with_scheme(uri, "mailto:") && uri.size() > 7 && uri.find('?') == std::string_view::npos;
}

}  // namespace sumlet::shell

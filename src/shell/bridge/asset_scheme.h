// SPDX-License-Identifier: MIT
#pragma once

#include <webkit2/webkit2.h>

namespace sumlet::shell {

// The page's address; the web view never navigates outside its origin.
inline constexpr const char* kAppOrigin = "app://localhost/";
inline constexpr const char* kPageUri = "app://localhost/index.html";

// Serves the page's files, compiled into the program, under kAppOrigin.
void register_asset_scheme(WebKitWebContext* context);

// The embedded file at `path` ("/favicon.ico"), or nullptr; the caller unrefs it.
GBytes* lookup_asset(const char* path);

}  // namespace sumlet::shell

// SPDX-License-Identifier: MIT
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string_view>

namespace sumlet::shell {

// The page's address; the web view never navigates outside its origin.
inline constexpr const char* kAppOrigin = "app://localhost/";
inline constexpr const char* kPageUri = "app://localhost/index.html";

// Takes a request to kCallPath (asset_path.h) on the main thread and finishes it with answer_request(), then or later.
using CallRoute = std::function<void(WebKitURISchemeRequest*)>;

// Serves the page's files, compiled into the program, under kAppOrigin, and hands requests to kCallPath to
// `calls` when it holds a handler (else they are refused). `calls` must outlive the context.
void register_asset_scheme(WebKitWebContext* context, const CallRoute& calls);

// Finishes a request of the page's with `body`, under the page's policy like every file.
void answer_request(WebKitURISchemeRequest* request, std::string_view body, guint status, const char* type);

// The embedded file at `path` ("/favicon.ico"), or nullptr; the caller unrefs it.
GBytes* lookup_asset(const char* path);

}  // namespace sumlet::shell

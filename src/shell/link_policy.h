// SPDX-License-Identifier: MIT
#pragma once

#include <webkit2/webkit2.h>

namespace sumlet::shell {

// Keeps the web view on the app's own pages. Any other address is refused; mail, phone and web
// addresses go to the user's default handler instead.
void restrict_navigation(WebKitWebView* view);

}  // namespace sumlet::shell

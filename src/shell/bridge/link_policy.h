// SPDX-License-Identifier: MIT
#pragma once

#include <webkit2/webkit2.h>

namespace sumlet::shell {

// Keeps the web view on the app's own pages. Any other address is refused; web and mail addresses of links
// the user clicked go to the user's default handler instead.
void restrict_navigation(WebKitWebView* view);

}  // namespace sumlet::shell

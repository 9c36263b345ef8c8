// SPDX-License-Identifier: MIT
#pragma once

#include <webkit2/webkit2.h>

namespace sumlet::shell {

// Lets WebKitWebDriver drive this very window, for end-to-end tests: the session is handed the
// program's own web view, which must have been created with "is-controlled-by-automation".
void allow_automation(WebKitWebContext* context, WebKitWebView* view);

}  // namespace sumlet::shell

// SPDX-License-Identifier: MIT
#pragma once

#include <webkit2/webkit2.h>

namespace sumlet::shell {

// Undo and Redo at the top of the context menu of editable places, which WebKitGTK's menu does not offer;
// they reach the page's editor, whose history they step through.
void add_edit_menu(WebKitWebView* view);

}  // namespace sumlet::shell

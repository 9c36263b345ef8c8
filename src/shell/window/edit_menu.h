// SPDX-License-Identifier: MIT
#pragma once

#include <webkit2/webkit2.h>

namespace sumlet::shell {

// Undo and Redo at the top of the context menu of editable places. WebKitGTK keeps the editing history
// but its menu offers no item for it (nor, on GTK 3, a key: the page binds those).
void add_edit_menu(WebKitWebView* view);

}  // namespace sumlet::shell

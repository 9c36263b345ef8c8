// SPDX-License-Identifier: MIT
#include "window/edit_menu.h"

#include <string>

namespace sumlet::shell {
namespace {

// The page's editor keeps its own history: the items ask it, as the DOM event "sumlet:history" on window
// with the detail "undo" or "redo".
void on_activate(GSimpleAction* action, GVariant*, gpointer view) {
  // The action's own name, "undo" or "redo" as history_item gives it, becomes the event's detail.
  const std::string script = std::string("window.dispatchEvent(new CustomEvent('sumlet:history', {detail: '") +
                             g_action_get_name(G_ACTION(action)) + "'}));";
  // No callback is given, so the script's result and any error in it go unread.
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

WebKitContextMenuItem* history_item(WebKitWebView* view, const char* name, const char* label) {
  GSimpleAction* action = g_simple_action_new(name, nullptr);
  // The view reaches on_activate as the signal's user data.
  g_signal_connect(action, "activate", G_CALLBACK(on_activate), view);
  WebKitContextMenuItem* item = webkit_context_menu_item_new_from_gaction(G_ACTION(action), label, nullptr);
  // The item is made by now, so this function's own reference is no longer needed.
  g_object_unref(action);
  return item;
}

gboolean on_context_menu(WebKitWebView* view, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit, gpointer) {
  // Elsewhere the menu stays exactly as WebKitGTK built it.
  if (!webkit_hit_test_result_context_is_editable(hit)) return FALSE;
  // Each prepend goes to the very top, so adding separator, Redo, Undo in that order leaves Undo
  // first, then Redo, then the separator above WebKit's items.
  webkit_context_menu_prepend(menu, webkit_context_menu_item_new_separator());
  webkit_context_menu_prepend(menu, history_item(view, "redo", "_Redo"));
  webkit_context_menu_prepend(menu, history_item(view, "undo", "_Undo"));
  // FALSE lets WebKit go on to show the menu, now with the added items.
  return FALSE;
}

}  // namespace

void add_edit_menu(WebKitWebView* view) {
  g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
}

}  // namespace sumlet::shell

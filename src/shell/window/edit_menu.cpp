// SPDX-License-Identifier: MIT
#include "window/edit_menu.h"

namespace sumlet::shell {
namespace {

void on_can_execute(GObject* view, GAsyncResult* result, gpointer action) {
  const gboolean can = webkit_web_view_can_execute_editing_command_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
  g_simple_action_set_enabled(G_SIMPLE_ACTION(action), can);
  g_object_unref(action);
}

void on_activate(GSimpleAction* action, GVariant*, gpointer view) {
  webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(view),
                                          static_cast<const char*>(g_object_get_data(G_OBJECT(action), "command")));
}

// The page answers whether a command can run only asynchronously, so the item starts disabled and is
// enabled while the menu is open.
WebKitContextMenuItem* history_item(WebKitWebView* view, const char* name, const char* label, const char* command) {
  GSimpleAction* action = g_simple_action_new(name, nullptr);
  g_object_set_data(G_OBJECT(action), "command", const_cast<char*>(command));
  g_simple_action_set_enabled(action, FALSE);
  g_signal_connect(action, "activate", G_CALLBACK(on_activate), view);
  webkit_web_view_can_execute_editing_command(view, command, nullptr, on_can_execute, g_object_ref(action));
  WebKitContextMenuItem* item = webkit_context_menu_item_new_from_gaction(G_ACTION(action), label, nullptr);
  g_object_unref(action);
  return item;
}

gboolean on_context_menu(WebKitWebView* view, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit, gpointer) {
  if (!webkit_hit_test_result_context_is_editable(hit)) return FALSE;
  webkit_context_menu_prepend(menu, webkit_context_menu_item_new_separator());
  webkit_context_menu_prepend(menu, history_item(view, "redo", "_Redo", WEBKIT_EDITING_COMMAND_REDO));
  webkit_context_menu_prepend(menu, history_item(view, "undo", "_Undo", WEBKIT_EDITING_COMMAND_UNDO));
  return FALSE;
}

}  // namespace

void add_edit_menu(WebKitWebView* view) {
  g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
}

}  // namespace sumlet::shell

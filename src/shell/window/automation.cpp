// SPDX-License-Identifier: MIT
#include "window/automation.h"

namespace sumlet::shell {
namespace {

// Each create-web-view request receives the window's existing view, so the driver controls that
// view rather than a new one.
WebKitWebView* hand_over_view(WebKitAutomationSession*, gpointer view) { return WEBKIT_WEB_VIEW(view); }

void on_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
  // The driver refuses a browser that does not say who it is.
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "sumlet");
  webkit_application_info_set_version(info, SUMLET_VERSION_MAJOR, SUMLET_VERSION_MINOR, SUMLET_VERSION_PATCH);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(hand_over_view), view);
}

}  // namespace

// The view is passed without taking a reference, so it must stay alive for as long as a session
// can start on this context.
void allow_automation(WebKitWebContext* context, WebKitWebView* view) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_started), view);
}

}  // namespace sumlet::shell

// SPDX-License-Identifier: MIT
#include "bridge/link_policy.h"

#include "bridge/asset_scheme.h"
#include "bridge/external_link.h"
#include "sumlet/logging.h"

namespace sumlet::shell {
namespace {

void open_externally(const char* uri) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
    // The address is left out: it may come from the user's notes.
    logger("sumlet::shell")->warn("cannot open a link: {}", error->message);
    g_error_free(error);
  }
}

// Only a click of the user's on a link goes out: never a navigation a script, a redirect or a form started. The
// page's policy allows no frames, so every link is in the main frame.
bool clicked_by_user(WebKitNavigationAction* action) {
  return webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
         webkit_navigation_action_is_user_gesture(action) && !webkit_navigation_action_is_redirect(action);
}

gboolean decide(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A new window is never opened here, whatever its address: the program has one window.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && g_str_has_prefix(uri, kAppOrigin)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  webkit_policy_decision_ignore(decision);
  if (clicked_by_user(action) && opens_externally(uri)) open_externally(uri);
  return TRUE;
}

}  // namespace

void restrict_navigation(WebKitWebView* view) { g_signal_connect(view, "decide-policy", G_CALLBACK(decide), nullptr); }

}  // namespace sumlet::shell

// SPDX-License-Identifier: MIT
#include "link_policy.h"

#include "asset_scheme.h"
#include "sumlet/logging.h"

namespace sumlet::shell {
namespace {

constexpr const char* kExternalLink = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";

void open_externally(const char* uri) {
  if (!g_regex_match_simple(kExternalLink, uri, G_REGEX_DEFAULT, G_REGEX_MATCH_DEFAULT)) return;
  GError* error = nullptr;
  // A failed launch is logged and its error freed; the view has already ignored the request.
  if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
    logger("sumlet::shell")->warn("cannot open {}: {}", uri, error->message);
    g_error_free(error);
  }
}

gboolean decide(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  // FALSE leaves responses to WebKit's default handling; only navigations and new windows are
  // decided here.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A new window is never opened here, whatever its address: the program has one window.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && g_str_has_prefix(uri, kAppOrigin)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // Every other request, in-app new windows included, is stopped in the view before the outside
  // handler is tried.
  webkit_policy_decision_ignore(decision);
  open_externally(uri);
  return TRUE;
}

}  // namespace

void restrict_navigation(WebKitWebView* view) { g_signal_connect(view, "decide-policy", G_CALLBACK(decide), nullptr); }

}  // namespace sumlet::shell

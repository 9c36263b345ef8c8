// SPDX-License-Identifier: MIT
#include "bridge/asset_scheme.h"

#include <libsoup/soup.h>

#include <string>
#include <string_view>

#include "bridge/asset_path.h"

namespace sumlet::shell {
namespace {

constexpr const char* kScheme = "app";
// The prefix of web_assets.gresource.xml.
constexpr std::string_view kResourceRoot = "/app/sumlet/web";

struct MimeType {
  std::string_view extension;
  const char* type;
};

// WebKit refuses module scripts that are not served as JavaScript, so no type is left to sniffing.
constexpr MimeType kMimeTypes[] = {
    {".html", "text/html"},    {".js", "text/javascript"}, {".css", "text/css"},          {".ico", "image/x-icon"},
    {".svg", "image/svg+xml"}, {".png", "image/png"},      {".json", "application/json"}, {".woff2", "font/woff2"},
};

const char* mime_type(std::string_view path) {
  for (const MimeType& mime : kMimeTypes) {
    if (path.ends_with(mime.extension)) return mime.type;
  }
  return "application/octet-stream";
}

// Every answer carries the page's policy, so that it holds from the first byte of the document on.
void finish(WebKitURISchemeRequest* request, GBytes* bytes, guint status, const char* type) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  webkit_uri_scheme_response_set_content_type(response, type);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Headers replace the response's own, its type among them; with nosniff a style sheet of no type is dropped.
  soup_message_headers_set_content_type(headers, type, nullptr);
  soup_message_headers_append(headers, "Content-Security-Policy", kPagePolicy);
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  // Only the app's own host is served, so no other app:// origin can share its files.
  const bool own_host = g_str_has_prefix(webkit_uri_scheme_request_get_uri(request), kAppOrigin);
  const auto& calls = *static_cast<const CallRoute*>(data);
  if (own_host && calls && webkit_uri_scheme_request_get_path(request) == kCallPath) {
    calls(request);
    return;
  }
  const std::optional<std::string> path = bundle_path(webkit_uri_scheme_request_get_path(request));
  GBytes* bytes = own_host && path ? lookup_asset(path->c_str()) : nullptr;
  if (bytes == nullptr) {
    answer_request(request, "Not among the page's files", 404, "text/plain");
    return;
  }
  finish(request, bytes, 200, mime_type(*path));
  g_bytes_unref(bytes);
}

}  // namespace

void answer_request(WebKitURISchemeRequest* request, std::string_view body, guint status, const char* type) {
  GBytes* bytes = g_bytes_new(body.data(), body.size());
  finish(request, bytes, status, type);
  g_bytes_unref(bytes);
}

GBytes* lookup_asset(const char* path) {
  std::string resource = std::string(kResourceRoot) + path;
  return g_resources_lookup_data(resource.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
}

void register_asset_scheme(WebKitWebContext* context, const CallRoute& calls) {
  webkit_web_context_register_uri_scheme(context, kScheme, serve, const_cast<CallRoute*>(&calls), nullptr);
  // Secure and CORS-enabled like https, so module scripts and the clipboard API work on the page.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

}  // namespace sumlet::shell

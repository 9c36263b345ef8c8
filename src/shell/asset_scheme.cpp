// SPDX-License-Identifier: MIT
#include "asset_scheme.h"

#include <string>
#include <string_view>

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

void serve(WebKitURISchemeRequest* request, gpointer) {
  std::string path = webkit_uri_scheme_request_get_path(request);
  if (path.empty() || path == "/") path = "/index.html";

  // Only the app's own host is served, so no other app:// origin can share its files.
  bool own_host = g_str_has_prefix(webkit_uri_scheme_request_get_uri(request), kAppOrigin);
  GBytes* bytes = own_host ? lookup_asset(path.c_str()) : nullptr;
  if (bytes == nullptr) {
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s is not among the page's files", path.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(g_bytes_get_size(bytes)), mime_type(path));
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

GBytes* lookup_asset(const char* path) {
  std::string resource = std::string(kResourceRoot) + path;
  return g_resources_lookup_data(resource.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
}

void register_asset_scheme(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kScheme, serve, nullptr, nullptr);
  // Secure and CORS-enabled like https, so module scripts and the clipboard API work on the page.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

}  // namespace sumlet::shell

/*
 * Serves the page's files out of the program's GResource bundle under a custom URI scheme.
 * registerPageScheme installs serve as the scheme's handler and marks the scheme secure and
 * CORS-enabled on the given context. serve then takes each request through the same steps: it
 * rejects addresses outside the page origin, maps the path onto a resource under a fixed prefix,
 * and answers with the bytes and a MIME type picked from the file extension. isPageUri is the
 * origin test used by serve, and it is also public.
 */
#include "page_scheme.hpp"

#include <string>

#include "gobject_ptr.hpp"

namespace vorlin {

namespace {

// The request path is appended as is, so a request for "/app.js" looks up this prefix followed by
// "/app.js".
constexpr const char* kResourcePrefix = "/com/vorlin/desktop/page";

// The first extension that matches wins, and anything unmatched is sent as octet-stream.
// "data.json" is not caught by ".js" because ends_with compares the whole suffix.
const char* contentType(std::string_view path) {
  struct Type {
    std::string_view extension;
    const char* mime;
  };
  static constexpr Type kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".woff2", "font/woff2"},
      {".ico", "image/x-icon"},
  };
  for (const auto& type : kTypes) {
    if (path.ends_with(type.extension)) return type.mime;
  }
  return "application/octet-stream";
}

void serve(WebKitURISchemeRequest* request, gpointer) {
  std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  std::string_view path = webkit_uri_scheme_request_get_path(request);
  GError* error = nullptr;
  // A foreign address only records the error here. The lookup below is then skipped, so bytes
  // stays null and the error branch sends the failure.
  if (!isPageUri(uri)) {
    error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
  }
  if (path.empty() || path == "/") path = "/index.html";
  GBytes* bytes = nullptr;
  if (!error) {
    const std::string resource = std::string(kResourcePrefix) + std::string(path);
    bytes = g_resources_lookup_data(resource.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, &error);
  }
  // Both kinds of failure reach this point with error set, either by the origin check or by
  // g_resources_lookup_data.
  if (!bytes) {
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes));
  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(bytes))));
  // The memory stream keeps its own reference to the bytes, so releasing ours here leaves the data
  // alive for the response.
  g_bytes_unref(bytes);
  webkit_uri_scheme_response_set_content_type(response.get(), contentType(path));
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

bool isPageUri(std::string_view uri) { return uri.starts_with(kPageOrigin); }

void registerPageScheme(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kPageScheme, serve, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kPageScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kPageScheme);
}

}  // namespace vorlin

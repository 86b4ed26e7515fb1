#include "main_window.hpp"

#include <cstdlib>
#include <string>
#include <string_view>

#include "app_info.hpp"
#include "file_ops.hpp"
#include "page_scheme.hpp"

namespace vorlin {

namespace {

/** A page that never answers must not keep the user from closing the window. */
constexpr guint kCloseTimeoutSeconds = 10;

/** Asks the page to write its pending save; resolves once it has, or at once without a handler. */
constexpr const char* kFlushScript =
    "const onClose = globalThis.vorlinOnCloseRequested;"
    "if (typeof onClose === 'function') await onClose();"
    "return true;";

bool opensInBrowser(std::string_view uri) {
  return uri.starts_with("https://") || uri.starts_with("http://") || uri.starts_with("mailto:");
}

GObjectPtr<WebKitNetworkSession> makeSession(const Folders& folders) {
  if (!folders.data) return adopt(webkit_network_session_new_ephemeral());
  // Local storage and the rest of the page's web data live beside the document, so they
  // survive restarts and travel with the data folder.
  const std::string data = (*folders.data / "webview").string();
  const std::string cache = (std::filesystem::path(g_get_user_cache_dir()) / app::kId).string();
  return adopt(webkit_network_session_new(data.c_str(), cache.c_str()));
}

/** Automation of the desktop-window tests: a script run in the page before the page's own. */
std::string testScript() {
  const char* path = std::getenv("VORLIN_TEST_SCRIPT");
  if (!path || !*path) return {};
  auto content = files::readIfExists(path);
  return content && *content ? **content : std::string();
}

}  // namespace

MainWindow::MainWindow(GtkApplication* application, DataCommands& commands, const Folders& folders)
    : context_(adopt(webkit_web_context_new())),
      session_(makeSession(folders)),
      content_(adopt(webkit_user_content_manager_new())) {
  registerPageScheme(context_.get());

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "network-session",
                                       session_.get(), "user-content-manager", content_.get(), nullptr));
  bridge_ = std::make_unique<CommandBridge>(view_, content_.get(), commands);

  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  const std::string script = testScript();
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, !script.empty());
  if (!script.empty()) {
    auto user = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_.get(), user);
    webkit_user_script_unref(user);
  }
  g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);

  window_ = GTK_WINDOW(gtk_application_window_new(application));
  gtk_window_set_title(window_, app::kName);
  gtk_window_set_icon_name(window_, app::kId);
  gtk_window_set_default_size(window_, app::kDefaultWidth, app::kDefaultHeight);
  gtk_widget_set_size_request(GTK_WIDGET(window_), app::kMinWidth, app::kMinHeight);
  gtk_window_set_child(window_, GTK_WIDGET(view_));
  g_signal_connect(window_, "close-request", G_CALLBACK(onCloseRequest), this);

  webkit_web_view_load_uri(view_, kStartUri);
}

MainWindow::~MainWindow() {
  if (closeTimeout_) g_source_remove(closeTimeout_);
}

void MainWindow::present() {
  if (!closed_) gtk_window_present(window_);
}

gboolean MainWindow::onCloseRequest(GtkWindow*, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  if (window->closed_) return FALSE;
  if (!window->flushing_) {
    window->flushing_ = true;
    window->closeTimeout_ = g_timeout_add_seconds(kCloseTimeoutSeconds, onCloseTimeout, window);
    webkit_web_view_call_async_javascript_function(window->view_, kFlushScript, -1, nullptr, nullptr, nullptr, nullptr,
                                                   onPageFlushed, window);
  }
  return TRUE;
}

void MainWindow::onPageFlushed(GObject* view, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value) g_object_unref(value);
  // A page that failed to flush has nothing more to say; the window closes all the same.
  if (error) g_error_free(error);
  static_cast<MainWindow*>(self)->finishClose();
}

gboolean MainWindow::onCloseTimeout(gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  window->closeTimeout_ = 0;
  window->finishClose();
  return G_SOURCE_REMOVE;
}

void MainWindow::finishClose() {
  if (closed_) return;
  closed_ = true;
  if (closeTimeout_) {
    g_source_remove(closeTimeout_);
    closeTimeout_ = 0;
  }
  gtk_window_destroy(window_);
}

gboolean MainWindow::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  std::string_view address = uri ? uri : "";
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && isPageUri(address)) return FALSE;
  // Nothing but the program's page ever lives in the window: links open in the system browser.
  webkit_policy_decision_ignore(decision);
  if (opensInBrowser(address) &&
      (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || webkit_navigation_action_is_user_gesture(action))) {
    g_app_info_launch_default_for_uri(uri, nullptr, nullptr);
  }
  return TRUE;
}

}  // namespace vorlin

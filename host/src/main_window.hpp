// The one window: a web view filled by the program's page, closing only after the page has
// written any pending save.
#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <memory>

#include "command_bridge.hpp"
#include "data_commands.hpp"
#include "gobject_ptr.hpp"

namespace vorlin {

class MainWindow {
 public:
  MainWindow(GtkApplication* application, DataCommands& commands, const Folders& folders);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  void present();

 private:
  static gboolean onCloseRequest(GtkWindow*, gpointer self);
  static void onPageFlushed(GObject* view, GAsyncResult* result, gpointer self);
  static gboolean onCloseTimeout(gpointer self);
  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self);
  void finishClose();

  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitNetworkSession> session_;
  GObjectPtr<WebKitUserContentManager> content_;
  std::unique_ptr<CommandBridge> bridge_;
  bool flushing_ = false;
  bool closed_ = false;
  guint closeTimeout_ = 0;
};

}  // namespace vorlin

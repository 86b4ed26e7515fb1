// The page's channel to the native commands: `window.webkit.messageHandlers.vorlin
// .postMessage({ command, args })` answers with a Promise of the result or the error text.
#pragma once

#include <webkit/webkit.h>

#include "data_commands.hpp"

namespace vorlin {

class CommandBridge {
 public:
  CommandBridge(WebKitWebView* view, WebKitUserContentManager* content, DataCommands& commands);
  CommandBridge(const CommandBridge&) = delete;
  CommandBridge& operator=(const CommandBridge&) = delete;

 private:
  static gboolean onMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                            gpointer self);

  WebKitWebView* view_;
  DataCommands& commands_;
};

}  // namespace vorlin

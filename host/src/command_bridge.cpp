/*
 * Links the page's script messages named "vorlin" to DataCommands. The constructor registers a
 * handler that can reply, and connects its signal with this object as user data, so the bridge
 * must stay alive as long as the content manager can deliver messages. Each message goes through
 * the same steps: its sender is checked against the view's current URI, its body is parsed as
 * JSON, the command is dispatched by name, and the reply carries either the JSON result or an
 * error text.
 */
#include "command_bridge.hpp"

#include <string>

#include "gobject_ptr.hpp"
#include "page_scheme.hpp"

namespace vorlin {

namespace {

constexpr const char* kHandlerName = "vorlin";

using nlohmann::json;

}  // namespace

CommandBridge::CommandBridge(WebKitWebView* view, WebKitUserContentManager* content, DataCommands& commands)
    : view_(view), commands_(commands) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kHandlerName, nullptr);
  g_signal_connect(content, "script-message-with-reply-received::vorlin", G_CALLBACK(onMessage), this);
}

gboolean CommandBridge::onMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                  gpointer self) {
  auto* bridge = static_cast<CommandBridge*>(self);
  // Only the program's own page may touch the user's files; navigation elsewhere is refused, and
  // this check holds even if some page slipped through.
  const char* uri = webkit_web_view_get_uri(bridge->view_);
  // The check uses the view's URI at the moment the message arrives. A null URI is refused as
  // well.
  if (!uri || !isPageUri(uri)) {
    webkit_script_message_reply_return_error_message(reply, "origine non autorizzata");
    // TRUE tells WebKit this handler has dealt with the message; the reply has already been
    // answered with an error.
    return TRUE;
  }
  GCharPtr text(jsc_value_to_json(message, 0));
  // Parsing runs with exceptions off, so malformed text yields a discarded value. That value is
  // not an object and lands in the invalid-request branch below.
  json request = text ? json::parse(text.get(), nullptr, false) : json();
  if (!request.is_object() || !request.contains("command") || !request["command"].is_string()) {
    webkit_script_message_reply_return_error_message(reply, "richiesta non valida");
    return TRUE;
  }
  // A missing "args" becomes an empty object. An "args" that is present but not an object is
  // passed as is, and run treats it as empty.
  auto result = bridge->commands_.run(request["command"].get<std::string>(),
                                      request.contains("args") ? request["args"] : json::object());
  if (!result) {
    webkit_script_message_reply_return_error_message(reply, result.error().c_str());
    return TRUE;
  }
  // The replace handler swaps invalid UTF-8 in strings for replacement characters instead of
  // throwing. The compact text is then rebuilt as a value in the message's own JavaScript context.
  const std::string encoded = result->dump(-1, ' ', false, json::error_handler_t::replace);
  auto value = adopt(jsc_value_new_from_json(jsc_value_get_context(message), encoded.c_str()));
  webkit_script_message_reply_return_value(reply, value.get());
  return TRUE;
}

}  // namespace vorlin

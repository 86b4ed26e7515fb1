/*
 * Declares the session the hub reaches through SyncPeer: deliver, kick and drop are its public
 * entry points, and all other work runs privately on the stream's executor.
 */
#pragma once
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>

#include "context.hpp"

namespace vorlin {

// One member's live channel to one workspace: reads hello, push and ping one at a time, and
// writes whatever the hub hands over, in order.
class WebSocketSession : public SyncPeer, public std::enable_shared_from_this<WebSocketSession> {
 public:
  WebSocketSession(boost::asio::ip::tcp::socket socket, ServerContext& ctx, const User& user, std::string workspaceId,
                   std::string connectionId);
  ~WebSocketSession() override;
  void run(boost::beast::http::request<boost::beast::http::string_body> upgrade);

  void deliver(std::shared_ptr<const std::string> frame) override;
  void kick(const std::string& reason) override;
  void drop() override;

 private:
  void read();
  void onMessage(std::string text);
  void handleHello(const json::object& msg);
  void handlePush(const json::object& msg);
  void sendError(const std::optional<std::string>& reqId, const ApiError& e);
  void enqueue(std::shared_ptr<const std::string> frame);
  void write();
  void closeWith(boost::beast::websocket::close_code code, std::string reason);

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  // Frames waiting to be written; the front one is the write in flight.
  std::deque<std::shared_ptr<const std::string>> queue_;
  // Total size of the queued frames, checked against the cap in enqueue.
  std::size_t queuedBytes_ = 0;
  ServerContext& ctx_;
  // True while the session is joined to the hub for its workspace.
  bool joined_ = false;
  bool closing_ = false;
  // Set by closeWith; the close frame goes out once the queue drains.
  std::optional<boost::beast::websocket::close_reason> closeAfterQueue_;
};

}  // namespace vorlin

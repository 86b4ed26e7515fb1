#pragma once
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <memory>
#include <optional>

#include "context.hpp"

namespace vorlin {

// Reads HTTP requests from one connection, answers them through the Api, and hands a /ws
// upgrade over to a WebSocket session once its token and membership are checked.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::asio::ip::tcp::socket socket, ServerContext& ctx);
  void run();

 private:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  using Response = boost::beast::http::response<boost::beast::http::string_body>;

  void read();
  void onRead(boost::beast::error_code ec);
  void upgrade(Request req);
  void answer(const Request& req, int status, const json::object& body);
  void send(Response res, bool close);

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  ServerContext& ctx_;
  std::string address_;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace vorlin

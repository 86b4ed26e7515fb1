#pragma once
#include <boost/asio.hpp>

#include <memory>

#include "context.hpp"

namespace vorlin {

// Accepts connections and hands each to its own HTTP session.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(boost::asio::io_context& ioc, boost::asio::ip::tcp::endpoint endpoint, ServerContext& ctx,
           boost::system::error_code& ec);
  void run();
  void stop();
  unsigned short port() const;

 private:
  void accept();
  boost::asio::io_context& ioc_;
  boost::asio::ip::tcp::acceptor acceptor_;
  ServerContext& ctx_;
};

}  // namespace vorlin

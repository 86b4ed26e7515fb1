/*
 * Accepts TCP connections on one endpoint and starts an HttpSession for each, and holds the shared
 * helpers for origin checks and request logging. The constructor opens, binds and listens in turn,
 * leaving the first failure in ec for the caller. run starts an accept loop that re-arms itself
 * after every connection until stop closes the acceptor.
 */
#include "listener.hpp"

#include <algorithm>
#include <cstdio>

#include "http_session.hpp"

namespace vorlin {

namespace net = boost::asio;

bool ServerContext::originAllowed(std::string_view origin) const {
  return std::find(settings.corsOrigins.begin(), settings.corsOrigins.end(), origin) != settings.corsOrigins.end();
}

void logRequest(const ServerContext& ctx, std::string_view method, std::string_view target, int status, double ms) {
  if (ctx.settings.quiet) return;
  // The query is cut off: the live channel carries its token there.
  auto path = target.substr(0, target.find('?'));
  // Paths longer than 200 characters are logged cut to their first 200.
  std::fprintf(stderr, "%.*s %.*s %d %.1fms\n", static_cast<int>(method.size()), method.data(),
               static_cast<int>(std::min<std::size_t>(path.size(), 200)), path.data(), status, ms);
}

Listener::Listener(net::io_context& ioc, net::ip::tcp::endpoint endpoint, ServerContext& ctx,
                   boost::system::error_code& ec)
    : ioc_(ioc), acceptor_(ioc), ctx_(ctx) {
  acceptor_.open(endpoint.protocol(), ec);
  if (ec) return;
  acceptor_.set_option(net::socket_base::reuse_address(true), ec);
  if (ec) return;
  acceptor_.bind(endpoint, ec);
  if (ec) return;
  acceptor_.listen(net::socket_base::max_listen_connections, ec);
}

unsigned short Listener::port() const { return acceptor_.local_endpoint().port(); }

void Listener::run() { accept(); }

void Listener::stop() {
  net::post(acceptor_.get_executor(), [self = shared_from_this()] {
    boost::system::error_code ec;
    self->acceptor_.close(ec);
  });
}

void Listener::accept() {
  acceptor_.async_accept(net::make_strand(ioc_),
                         [self = shared_from_this()](boost::system::error_code ec, net::ip::tcp::socket socket) {
                           // A closed acceptor ends the loop; any other accept error loses only
                           // that one connection, and accepting goes on.
                           if (ec == net::error::operation_aborted || !self->acceptor_.is_open()) return;
                           if (!ec) std::make_shared<HttpSession>(std::move(socket), self->ctx_)->run();
                           self->accept();
                         });
}

}  // namespace vorlin

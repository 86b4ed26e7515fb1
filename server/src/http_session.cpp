/*
 * Serves one TCP connection as a request loop. read parses a request under size and time limits.
 * onRead then answers at once, hands over to upgrade, or posts the Api call to the worker pool.
 * answer and send write the response and go back to read, unless the connection must close.
 * Blocking work runs on ctx_.workers, and its results are posted back to the stream's executor
 * before the socket is written. Every handler captures shared_from_this, which keeps the session
 * alive while an operation is pending.
 */
#include "http_session.hpp"

#include <boost/beast/websocket.hpp>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

#include "websocket_session.hpp"

namespace vorlin {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

namespace {
// Applies to each request read, including the idle wait between keep-alive requests. The upgrade
// path clears it before the socket changes hands.
constexpr auto kReadTimeout = std::chrono::seconds(30);

// Returns the percent-decoded value of the first pair whose name equals key. It returns an empty
// string when there is no query or no such pair, and a pair without '=' never matches. Example:
// target "/ws?token=a%2Fb&x" with key "token" gives "a/b".
std::string queryParam(std::string_view target, std::string_view key) {
  auto q = target.find('?');
  if (q == std::string_view::npos) return "";
  auto query = target.substr(q + 1);
  std::size_t start = 0;
  // Using <= lets an empty last segment after a trailing '&' be examined before start moves past
  // the end.
  while (start <= query.size()) {
    auto end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    auto pair = query.substr(start, end - start);
    auto eq = pair.find('=');
    if (pair.substr(0, eq) == key && eq != std::string_view::npos) {
      std::string out;
      auto v = pair.substr(eq + 1);
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '+')
          out += ' ';
        else if (v[i] == '%' && i + 2 < v.size()) {
          out += static_cast<char>(std::stoi(std::string(v.substr(i + 1, 2)), nullptr, 16));
          i += 2;
        } else
          out += v[i];
      }
      return out;
    }
    start = end + 1;
  }
  return "";
}
}  // namespace

HttpSession::HttpSession(net::ip::tcp::socket socket, ServerContext& ctx) : stream_(std::move(socket)), ctx_(ctx) {
  boost::system::error_code ec;
  auto endpoint = stream_.socket().remote_endpoint(ec);
  address_ = ec ? "unknown" : endpoint.address().to_string();
}

void HttpSession::run() {
  net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->read(); });
}

void HttpSession::read() {
  // Each request gets a fresh parser, since a parser holds one message and its limits must be set
  // before reading starts.
  parser_.emplace();
  parser_->body_limit(ctx_.settings.maxBodyBytes);
  parser_->header_limit(16 * 1024);
  stream_.expires_after(kReadTimeout);
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
}

void HttpSession::onRead(beast::error_code ec) {
  // Timing starts once the request has been read, so logged durations leave out idle keep-alive
  // time.
  started_ = std::chrono::steady_clock::now();
  // A closed peer, an idle timeout or a cancelled read ends the session quietly with a half-close.
  if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == net::error::operation_aborted) {
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ec);
    return;
  }
  // The parser still holds the headers it read, which give answer the version, origin and
  // keep-alive flag. answer then closes the connection for 413 and 431.
  if (ec == http::error::body_limit || ec == http::error::header_limit || ec == http::error::buffer_overflow) {
    Request req = parser_->get();
    answer(req, ec == http::error::body_limit ? 413 : 431,
           {{"error", "Richiesta troppo grande."}, {"code", "payload_too_large"}});
    return;
  }
  // Any other read error drops the session without a response.
  if (ec) return;

  Request req = parser_->release();
  if (beast::websocket::is_upgrade(req)) return upgrade(std::move(req));

  // A preflight gets an empty 204, and answer adds the CORS headers to it.
  if (req.method() == http::verb::options) return answer(req, 204, {});
  // The Api routes on the path without its query string. The body moves into the ApiRequest, and
  // the request keeps only what answer needs to build the response.
  ApiRequest api{std::string(req.method_string()), std::string(req.target().substr(0, req.target().find('?'))),
                 std::string(req[http::field::authorization]), std::move(req.body()), address_};
  // A moved-from string is valid but not guaranteed empty, so the body is cleared explicitly.
  req.body().clear();
  // Api::handle may block, so it runs on the worker pool, and its response is posted back to the
  // stream's executor for writing.
  net::post(ctx_.workers, [self = shared_from_this(), api = std::move(api), req = std::move(req)]() mutable {
    auto res = self->ctx_.api.handle(api);
    net::post(self->stream_.get_executor(),
              [self, req = std::move(req), res = std::move(res)] { self->answer(req, res.status, res.body); });
  });
}

void HttpSession::upgrade(Request req) {
  auto path = req.target().substr(0, req.target().find('?'));
  auto origin = std::string(req[http::field::origin]);
  if (path != "/ws") return answer(req, 404, {{"error", "Risorsa non trovata."}, {"code", "not_found"}});
  // Browsers always send their page's origin: a foreign page must not drive a member's socket.
  if (!origin.empty() && !ctx_.originAllowed(origin))
    return answer(req, 403, {{"error", "Origine non consentita."}, {"code", "forbidden"}});
  // The token and workspace are read from the query string here, not from the Authorization
  // header.
  auto token = queryParam(req.target(), "token");
  auto workspace = queryParam(req.target(), "workspace");
  // Authentication and the membership check run on the workers. A failed authentication is carried
  // into role, so the single check below covers both.
  net::post(ctx_.workers, [self = shared_from_this(), req = std::move(req), token, workspace]() mutable {
    auto user = self->ctx_.accounts.authenticate(token);
    Result<Role> role =
        user ? self->ctx_.workspaces.requireMember(*user, workspace) : Result<Role>(std::unexpected(user.error()));
    net::post(self->stream_.get_executor(), [self, req = std::move(req), user = std::move(user), role,
                                             workspace]() mutable {
      if (!role) return self->answer(req, role.error().status, errorResponse(role.error()).body);
      logRequest(self->ctx_, "GET", "/ws", 101,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - self->started_).count());
      // Each id joins this process's id with a counter, so ids differ across processes and across
      // connections here.
      auto id = self->ctx_.processId + ":" + std::to_string(++self->ctx_.nextConnection);
      // The HTTP read timeout must not carry over to the long-lived socket passed to the WebSocket
      // session.
      self->stream_.expires_never();
      std::make_shared<WebSocketSession>(self->stream_.release_socket(), self->ctx_, *user, workspace, id)
          ->run(std::move(req));
    });
  });
}

void HttpSession::answer(const Request& req, int status, const json::object& body) {
  // Reuses the request's HTTP version, so the response matches it.
  Response res{static_cast<http::status>(status), req.version()};
  res.set(http::field::server, "vorlin-server");
  auto origin = req[http::field::origin];
  // CORS headers go only to an allowed origin. Vary: Origin stops caches from serving one origin's
  // answer to another.
  if (!origin.empty() && ctx_.originAllowed(origin)) {
    res.set(http::field::access_control_allow_origin, origin);
    res.set(http::field::vary, "Origin");
    if (req.method() == http::verb::options) {
      res.set(http::field::access_control_allow_methods, "GET, POST, PATCH, DELETE, OPTIONS");
      res.set(http::field::access_control_allow_headers, "authorization, content-type");
      res.set(http::field::access_control_max_age, "600");
    }
  }
  // A 204 carries no body and no content type.
  if (status != 204) {
    res.set(http::field::content_type, "application/json; charset=utf-8");
    res.body() = json::serialize(body);
  }
  res.set(http::field::cache_control, "no-store");
  // Oversized requests always close the connection, because the rest of that request was never
  // consumed.
  bool close = !req.keep_alive() || status == 413 || status == 431;
  res.keep_alive(!close);
  res.prepare_payload();
  logRequest(ctx_, req.method_string(), req.target(), status,
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count());
  send(std::move(res), close);
}

void HttpSession::send(Response res, bool close) {
  // The shared_ptr captured by the handler keeps the response alive until async_write finishes.
  auto msg = std::make_shared<Response>(std::move(res));
  http::async_write(stream_, *msg, [self = shared_from_this(), msg, close](beast::error_code ec, std::size_t) {
    // On error or a forced close only the send side is shut down. Otherwise the loop reads the
    // next request on the same connection.
    if (ec || close) {
      self->stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ec);
      return;
    }
    self->read();
  });
}

}  // namespace vorlin

/*
 * Runs one member's WebSocket connection. It accepts the upgrade and reads one message at a time,
 * hands hello and push work to the hub on the worker pool, and answers through an outgoing queue
 * written one frame at a time. The queue and the joined and closing flags change on the stream's
 * executor: worker results are posted back there, and deliver, kick and drop post there first. The
 * next read starts only after the current message has been answered, and a close waits until the
 * queue has drained.
 */
#include "websocket_session.hpp"

namespace vorlin {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;

namespace {
// A client that stops reading is cut off rather than allowed to hold memory without end;
// it catches up from its version when it reconnects.
constexpr std::size_t kMaxQueuedBytes = 64 * 1024 * 1024;
}  // namespace

WebSocketSession::WebSocketSession(net::ip::tcp::socket socket, ServerContext& ctx, const User& user,
                                   std::string workspaceId, std::string connectionId)
    : ws_(std::move(socket)), ctx_(ctx) {
  userId = user.id;
  userName = user.name;
  this->workspaceId = std::move(workspaceId);
  this->connectionId = std::move(connectionId);
}

// The hub is left on the session's own strand (read end, close), never from the destructor: the
// last reference may drop while the hub holds a room's lock.
WebSocketSession::~WebSocketSession() = default;

void WebSocketSession::run(beast::http::request<beast::http::string_body> upgrade) {
  ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  // A frame over maxFrameBytes ends the read with an error, and read handles that the same way as
  // a close.
  ws_.read_message_max(ctx_.settings.maxFrameBytes);
  ws_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& res) { res.set(beast::http::field::server, "vorlin-server"); }));
  ws_.async_accept(upgrade, [self = shared_from_this()](beast::error_code ec) {
    if (!ec) self->read();
  });
}

void WebSocketSession::read() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) {  // closed, timed out, or a frame over the limit (Beast closes with 1009)
      // Clearing joined_ first means neither closeWith nor a later hello leaves the hub a second
      // time.
      if (self->joined_) {
        self->joined_ = false;
        self->ctx_.hub.leave(self.get());
      }
      return;
    }
    auto text = beast::buffers_to_string(self->buffer_.data());
    self->buffer_.consume(self->buffer_.size());
    self->onMessage(std::move(text));
  });
}

void WebSocketSession::onMessage(std::string text) {
  if (closing_) return;
  auto msg = parseObject(text);
  auto type = msg ? getString(*msg, "type").value_or("") : "";
  if (!msg) {
    sendError(std::nullopt, {400, "invalid_json", "Messaggio non valido: serve un oggetto JSON."});
    return read();
  }
  // A ping gets no reply; it only leads to the next read.
  if (type == "ping") return read();
  if (type == "hello") return handleHello(*msg);
  if (type == "push") return handlePush(*msg);
  sendError(getString(*msg, "reqId"), {400, "unknown_type", "Tipo di messaggio sconosciuto."});
  read();
}

void WebSocketSession::handleHello(const json::object& msg) {
  auto since = getInt(msg, "since").value_or(0);
  // A repeated hello leaves the room joined before, then joins again from the new since.
  if (joined_) {
    joined_ = false;
    ctx_.hub.leave(this);
  }
  // The next message is read only once this one is handled, so a push never overtakes its hello.
  net::post(ctx_.workers, [self = shared_from_this(), since] {
    auto joined = self->ctx_.hub.join(self, since);
    net::post(self->ws_.get_executor(), [self, joined] {
      // The session may have started closing while the join ran on a worker; in that case it
      // leaves again at once and joined_ stays false.
      self->joined_ = joined.has_value() && !self->closing_;
      if (joined && self->closing_) self->ctx_.hub.leave(self.get());
      if (!joined) {
        // A 403 or 404 means the member no longer belongs to the workspace, so the connection is
        // closed instead of answered.
        if (joined.error().status == 404 || joined.error().status == 403)
          return self->kick("Accesso al workspace revocato.");
        self->sendError(std::nullopt, joined.error());
      }
      self->read();
    });
  });
}

void WebSocketSession::handlePush(const json::object& msg) {
  auto parsed = sync::parsePush(msg);
  if (!parsed) {
    sendError(getString(msg, "reqId"), parsed.error());
    return read();
  }
  if (!joined_) {
    sendError(parsed->reqId, {409, "hello_first", "Invia prima hello."});
    return read();
  }
  net::post(ctx_.workers, [self = shared_from_this(), push = std::move(*parsed)] {
    // A push whose ops were all malformed skips the hub and is acknowledged with just its
    // rejections.
    Result<BatchOutcome> outcome =
        push.ops.empty() ? Result<BatchOutcome>(BatchOutcome{}) : self->ctx_.hub.push(self, push.ops);
    net::post(self->ws_.get_executor(), [self, push = std::move(push), outcome = std::move(outcome)] {
      if (!outcome) {
        if (outcome.error().status == 403 || outcome.error().status == 404)
          return self->kick("Accesso al workspace revocato.");
        self->sendError(push.reqId, outcome.error());
        return self->read();
      }
      json::array rejected;
      auto add = [&](const Rejection& r) {
        rejected.push_back(json::object{{"index", r.index}, {"kind", r.kind}, {"id", r.id}, {"reason", r.reason}});
      };
      for (const auto& r : push.malformed) add(r);
      for (auto r : outcome->rejected) {
        // The hub numbers its rejections by position in push.ops, and opIndex maps them back to
        // the client's list: hub index 1 becomes 2 when the client's op 1 was malformed.
        r.index = push.opIndex[r.index];
        add(r);
      }
      json::object ack{{"type", "ack"}, {"reqId", push.reqId}, {"rejected", rejected}};
      if (outcome->version > 0) ack["version"] = outcome->version;
      self->enqueue(std::make_shared<const std::string>(json::serialize(ack)));
      self->read();
    });
  });
}

void WebSocketSession::sendError(const std::optional<std::string>& reqId, const ApiError& e) {
  json::object msg{{"type", "error"}, {"message", e.message}, {"code", e.code}};
  if (reqId) msg["reqId"] = *reqId;
  enqueue(std::make_shared<const std::string>(json::serialize(msg)));
}

void WebSocketSession::deliver(std::shared_ptr<const std::string> frame) {
  net::post(ws_.get_executor(), [self = shared_from_this(), frame = std::move(frame)] { self->enqueue(frame); });
}

void WebSocketSession::kick(const std::string& reason) {
  net::post(ws_.get_executor(), [self = shared_from_this(), reason] {
    if (self->closing_) return;
    self->enqueue(
        std::make_shared<const std::string>(json::serialize(json::object{{"type", "kicked"}, {"reason", reason}})));
    // 4003 is an application close code; the kicked notice queued just before is written ahead of
    // the close frame.
    self->closeWith(static_cast<websocket::close_code>(4003), "kicked");
  });
}

void WebSocketSession::drop() {
  net::post(ws_.get_executor(),
            [self = shared_from_this()] { self->closeWith(websocket::close_code::going_away, ""); });
}

void WebSocketSession::closeWith(websocket::close_code code, std::string reason) {
  if (closing_) return;
  closing_ = true;
  if (joined_) {
    joined_ = false;
    ctx_.hub.leave(this);
  }
  closeAfterQueue_ = websocket::close_reason(code, reason);
  // While frames are still queued, the running write loop sends the close once the queue empties.
  if (queue_.empty()) write();
}

void WebSocketSession::enqueue(std::shared_ptr<const std::string> frame) {
  // Once a close is scheduled, only the kicked notice may still join the queue; every other frame
  // is dropped.
  if (closing_ && closeAfterQueue_ && frame && !frame->starts_with("{\"type\":\"kicked\"")) return;
  queuedBytes_ += frame->size();
  // Going over the cap closes the socket outright, which ends the pending read and write with
  // errors.
  if (queuedBytes_ > kMaxQueuedBytes) {
    beast::get_lowest_layer(ws_).close();
    return;
  }
  queue_.push_back(std::move(frame));
  // Only the first frame starts the write loop; later frames wait for the completion handler to
  // reach them.
  if (queue_.size() == 1) write();
}

void WebSocketSession::write() {
  if (queue_.empty()) {
    if (closeAfterQueue_) {
      auto reason = *closeAfterQueue_;
      closeAfterQueue_.reset();
      ws_.async_close(reason, [self = shared_from_this()](beast::error_code) {});
    }
    return;
  }
  ws_.text(true);
  ws_.async_write(net::buffer(*queue_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) {
      // After a write error the queue is dropped and no further write starts.
      self->queue_.clear();
      return;
    }
    self->queuedBytes_ -= self->queue_.front()->size();
    self->queue_.pop_front();
    self->write();
  });
}

}  // namespace vorlin

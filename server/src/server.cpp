/*
 * Builds the server's parts in dependency order, wires them together and drives the io_context
 * until a signal arrives. create opens the store, then builds accounts, hub, workspaces, assistant
 * and API, routes workspace access events and store notifications into the hub, and binds the
 * listener last. run serves on settings_.threads threads. On SIGINT or SIGTERM it stops accepting,
 * calls hub_->closeAll and stops the io_context after a short grace period.
 */
#include "server.hpp"

#include <cstdio>

#include "crypto.hpp"
#include "listener.hpp"
#include "store_factory.hpp"

namespace vorlin {

namespace net = boost::asio;

// ioc_ reads settings_.threads after settings_ is built, which holds because settings_ is declared
// first.
Server::Server(Settings settings) : settings_(std::move(settings)), ioc_(settings_.threads) {}

Server::~Server() {
  // Stopping the listener thread first keeps store notifications from reaching the hub while
  // members are destroyed.
  if (store_) store_->stopListening();
  workers_.join();
}

Result<std::unique_ptr<Server>> Server::create(Settings settings) {
  if (!crypto::init()) return std::unexpected(errors::internal());
  std::unique_ptr<Server> s(new Server(std::move(settings)));
  auto store = openStore(s->settings_);
  if (!store) return std::unexpected(store.error());
  s->store_ = std::move(*store);
  auto processId = crypto::newId("p");
  s->accounts_ = std::make_unique<Accounts>(*s->store_, s->settings_);
  s->hub_ = std::make_unique<Hub>(*s->store_, s->settings_, processId);
  Hub& hub = *s->hub_;
  s->workspaces_ =
      std::make_unique<Workspaces>(*s->store_, *s->accounts_, s->settings_,
                                   AccessEvents{[&hub](const std::string& ws, const std::optional<std::string>& user,
                                                       const std::string& reason) { hub.revoke(ws, user, reason); },
                                                [&hub](const std::string& user) { hub.endSessions(user); }});
  s->assistant_ = std::make_unique<Assistant>(*s->store_, s->settings_, makeProvider(s->settings_));
  s->api_ = std::make_unique<Api>(s->settings_, *s->accounts_, *s->workspaces_, *s->assistant_, hub);
  s->ctx_.reset(new ServerContext{s->settings_, *s->accounts_, *s->workspaces_, hub, *s->api_, s->workers_, processId});
  s->store_->listen([&hub](const std::string& payload) { hub.onEvent(payload); });

  boost::system::error_code ec;
  auto address = net::ip::make_address(s->settings_.host, ec);
  if (ec) return fail(2, "usage", "indirizzo non valido: " + s->settings_.host);
  s->listener_ = std::make_shared<Listener>(s->ioc_, net::ip::tcp::endpoint{address, s->settings_.port}, *s->ctx_, ec);
  if (ec)
    return fail(2, "listen",
                "impossibile ascoltare su " + s->settings_.host + ":" + std::to_string(s->settings_.port) + ": " +
                    ec.message());
  return s;
}

int Server::run() {
  net::signal_set signals(ioc_, SIGINT, SIGTERM);
  signals.async_wait([this](boost::system::error_code, int) {
    listener_->stop();
    hub_->closeAll();
    // Open HTTP keep-alive connections and closing handshakes get a moment, then everything stops.
    auto timer = std::make_shared<net::steady_timer>(ioc_, std::chrono::milliseconds(500));
    timer->async_wait([this, timer](boost::system::error_code) { ioc_.stop(); });
  });
  listener_->run();
  // listener_->port() reads the bound port, so a configured port of 0 prints the one the system
  // chose.
  std::printf("vorlin-server %s listening on %s:%u (%s)\n", VORLIN_SERVER_VERSION, settings_.host.c_str(),
              listener_->port(), settings_.usesPostgres() ? "postgresql" : "sqlite");
  std::fflush(stdout);

  std::vector<std::thread> threads;
  // The calling thread runs the io_context too, so threads = 2 starts one extra thread.
  for (int i = 1; i < settings_.threads; ++i) threads.emplace_back([this] { ioc_.run(); });
  ioc_.run();
  for (auto& t : threads) t.join();
  // Waits for work still queued on the worker pool before returning.
  workers_.join();
  return 0;
}

}  // namespace vorlin

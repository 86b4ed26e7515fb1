#pragma once
#include <boost/asio.hpp>

#include <memory>
#include <thread>
#include <vector>

#include "api.hpp"
#include "context.hpp"
#include "settings.hpp"
#include "store.hpp"

namespace vorlin {

class Listener;

// Owns every part of a running server and their order of start and stop.
class Server {
 public:
  static Result<std::unique_ptr<Server>> create(Settings settings);
  ~Server();
  // Serves until SIGTERM or SIGINT, then stops accepting, closes live channels and returns.
  int run();

 private:
  explicit Server(Settings settings);
  Settings settings_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Accounts> accounts_;
  std::unique_ptr<Hub> hub_;
  std::unique_ptr<Workspaces> workspaces_;
  std::unique_ptr<Assistant> assistant_;
  std::unique_ptr<Api> api_;
  boost::asio::thread_pool workers_{8};
  std::unique_ptr<ServerContext> ctx_;
  boost::asio::io_context ioc_;
  std::shared_ptr<Listener> listener_;
};

}  // namespace vorlin

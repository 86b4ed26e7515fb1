#pragma once
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <string>

#include "api.hpp"
#include "hub.hpp"
#include "settings.hpp"

namespace vorlin {

// What every session needs, owned by the server and outliving all sessions.
struct ServerContext {
  const Settings& settings;
  Accounts& accounts;
  Workspaces& workspaces;
  Hub& hub;
  Api& api;
  boost::asio::thread_pool& workers;  // blocking work: database, password hashing, assistant calls
  std::string processId;
  std::atomic<std::uint64_t> nextConnection{0};

  bool originAllowed(std::string_view origin) const;
};

void logRequest(const ServerContext& ctx, std::string_view method, std::string_view target, int status, double ms);

}  // namespace vorlin

#pragma once
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "json.hpp"

namespace vt {

namespace json = boost::json;
using namespace std::chrono_literals;

// The database the sync tests run against: VORLIN_TEST_DATABASE (a postgresql:// address) when
// set, else a fresh SQLite file per server.
std::string testDatabase(const std::string& tempDir);
bool usingPostgres();

// A vorlin-server child process on a free loopback port, stopped with SIGTERM.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> extraArgs = {}, std::string database = "");
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  unsigned short port() const { return port_; }
  int pid() const { return pid_; }
  const std::string& database() const { return database_; }
  // Sends SIGTERM and returns the exit status.
  int stop();
  std::string errorOutput() const;

 private:
  int pid_ = -1;
  unsigned short port_ = 0;
  std::string dir_, database_;
};

struct HttpResult {
  int status = 0;
  json::object body;
  std::string raw;
  std::string header(const std::string& name) const;
  std::vector<std::pair<std::string, std::string>> headers;
};

HttpResult http(unsigned short port, const std::string& method, const std::string& path,
                const std::optional<std::string>& body = std::nullopt, const std::string& token = "",
                const std::vector<std::pair<std::string, std::string>>& headers = {});
HttpResult http(unsigned short port, const std::string& method, const std::string& path, const json::object& body,
                const std::string& token = "");

struct Account {
  std::string token, id, name, email, password;
};
std::string uniqueEmail(const std::string& who);
Account registerAccount(unsigned short port, const std::string& name);
// A workspace owned by owner, with others joined through an invitation; returns its id.
std::string makeWorkspace(unsigned short port, const Account& owner, const std::vector<const Account*>& others = {});
std::string inviteCode(unsigned short port, const Account& by, const std::string& workspace, int uses = 10);

// A WebSocket client whose reads run on its own thread, so tests can wait with a timeout.
class WsClient {
 public:
  static std::unique_ptr<WsClient> connect(unsigned short port, const std::string& token, const std::string& workspace,
                                           int* httpStatus = nullptr,
                                           const std::vector<std::pair<std::string, std::string>>& headers = {});
  ~WsClient();
  void send(const json::object& msg);
  void sendRaw(const std::string& text);
  std::optional<json::object> next(std::chrono::milliseconds timeout = 3s);
  // Skips messages of other types.
  std::optional<json::object> nextOf(const std::string& type, std::chrono::milliseconds timeout = 3s);
  // Everything that arrives within the window.
  std::vector<json::object> drain(std::chrono::milliseconds window = 300ms);
  // Waits for the server to close; returns the close code, -2 for a connection dropped without
  // a close frame, or -1 when it stayed open.
  int waitClosed(std::chrono::milliseconds timeout = 3s);
  // Sends hello and collects changes until the page without hasMore; returns the pages.
  std::vector<json::object> hello(std::int64_t since);

 private:
  WsClient();
  void readLoop();
  void writeNext();
  boost::asio::io_context ioc_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  std::deque<std::string> outbox_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<json::object> inbox_;
  bool closed_ = false;
  int closeCode_ = -1;
};

json::object cardOp(const std::string& id, const std::string& title);
json::object push(const std::string& reqId, const json::array& ops);
std::vector<std::string> ids(const json::array& changes);

}  // namespace vt

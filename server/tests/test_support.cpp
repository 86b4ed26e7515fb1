/*
 * Drives a real server binary from tests. ServerProcess forks and execs the server on port 0, then
 * reads the port it actually bound from the first line it prints to stdout. The http helpers make
 * one blocking request per call over a fresh loopback connection. The account and workspace
 * helpers chain those requests to set up users. WsClient owns an io_context that runs on a private
 * thread: async reads push parsed objects into a mutex-guarded inbox and signal a condition
 * variable, while writes are queued on the io_context so that only one async_write is outstanding.
 * Test threads wait in next, nextOf, drain, waitClosed or hello, each with a timeout.
 */
#include "test_support.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace vt {

namespace beast = boost::beast;
namespace http_ = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;

// Returns true only when the variable is set and non-empty; an empty value falls back to SQLite.
bool usingPostgres() {
  const char* db = std::getenv("VORLIN_TEST_DATABASE");
  return db && *db;
}

std::string testDatabase(const std::string& tempDir) {
  if (usingPostgres()) return std::getenv("VORLIN_TEST_DATABASE");
  return tempDir + "/test.db";
}

ServerProcess::ServerProcess(std::vector<std::string> extraArgs, std::string database) {
  // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array. The directory
  // holds the SQLite file and the child's stderr log, and it becomes the child's working
  // directory.
  char pattern[] = "/tmp/vorlin-test-XXXXXX";
  dir_ = mkdtemp(pattern);
  // An explicit database wins; an empty argument picks Postgres or a SQLite file inside this
  // server's temp dir.
  database_ = database.empty() ? testDatabase(dir_) : database;
  int out[2];
  if (pipe(out) != 0) std::abort();
  // Port 0 lets the server bind any free port; the port it got is learned from its stdout below.
  std::vector<std::string> args{VORLIN_SERVER_BIN, "--port", "0", "--database", database_};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  pid_ = fork();
  if (pid_ == 0) {
    // In the child, stdout goes to the pipe so the parent can read the listening line, and stderr
    // goes to a log that errorOutput reads back after a failed start.
    dup2(out[1], 1);
    int err = open((dir_ + "/stderr.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    close(out[0]);
    if (chdir(dir_.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // execv returns only on failure; _exit(127) then ends the child without flushing the stdio
    // buffers it inherited from the parent.
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The parent closes its write end so that read sees end-of-file if the child exits without
  // printing a line; otherwise the loop would block.
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  auto colon = line.rfind(':', line.find(" ("));
  if (colon != std::string::npos) port_ = static_cast<unsigned short>(std::atoi(line.c_str() + colon + 1));
  // The port stays 0 when the child printed nothing, failed to exec, or printed a line without a
  // parsable port. The child is reaped before throwing, and the error carries its stderr.
  if (port_ == 0) {
    stop();
    throw std::runtime_error("server did not start: " + errorOutput());
  }
}

int ServerProcess::stop() {
  // After the first call pid_ is -1, so the destructor's call following an explicit stop returns
  // -1 without signalling.
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // Uses shell-style status: the exit code for a normal exit, or 128 plus the signal number when
  // killed, e.g. 143 for an unhandled SIGTERM.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ServerProcess::~ServerProcess() {
  stop();
  std::error_code ec;
  // The error_code overload keeps a missing directory from throwing out of the destructor.
  std::filesystem::remove_all(dir_, ec);
}

std::string ServerProcess::errorOutput() const {
  std::ifstream f(dir_ + "/stderr.log");
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string HttpResult::header(const std::string& name) const {
  for (auto& [k, v] : headers)
    if (beast::iequals(k, name)) return v;
  return "";
}

HttpResult http(unsigned short port, const std::string& method, const std::string& path,
                const std::optional<std::string>& body, const std::string& token,
                const std::vector<std::pair<std::string, std::string>>& headers) {
  net::io_context ioc;
  beast::tcp_stream stream(ioc);
  // Each request gets a new io_context and connection; nothing is reused between calls.
  stream.connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
  // 11 is HTTP/1.1 in Beast's version encoding.
  http_::request<http_::string_body> req{http_::string_to_verb(method), path, 11};
  req.set(http_::field::host, "127.0.0.1");
  if (!token.empty()) req.set(http_::field::authorization, "Bearer " + token);
  // Extra headers are set last, and set replaces an existing field, so callers can override the
  // host or authorization header.
  for (auto& [k, v] : headers) req.set(k, v);
  if (body) {
    req.set(http_::field::content_type, "application/json");
    req.body() = *body;
  }
  req.prepare_payload();
  http_::write(stream, req);
  beast::flat_buffer buffer;
  http_::response_parser<http_::string_body> parser;
  // Raised above Beast's default limit so that bodies of up to 64 MiB parse.
  parser.body_limit(64 * 1024 * 1024);
  beast::error_code ec;
  http_::read(stream, buffer, parser, ec);
  HttpResult out;
  // A read error, such as the server dropping the connection, returns status 0 with an empty body
  // and headers. Connect and write failures still throw.
  if (ec) return out;
  auto& res = parser.get();
  out.status = res.result_int();
  out.raw = res.body();
  for (auto& f : res) out.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
  // body stays an empty object when the reply is not a JSON object; raw keeps the text either way.
  if (auto o = vorlin::parseObject(out.raw)) out.body = *o;
  return out;
}

HttpResult http(unsigned short port, const std::string& method, const std::string& path, const json::object& body,
                const std::string& token) {
  // Serializes the object and delegates to the other overload; this overload cannot pass extra
  // headers.
  return http(port, method, path, json::serialize(body), token);
}

std::string uniqueEmail(const std::string& who) {
  static std::atomic<int> n{0};
  // A per-process random salt plus a counter keep emails distinct within a run and across runs
  // that share one Postgres database.
  static const auto salt = std::random_device{}();
  return who + "." + std::to_string(salt) + "." + std::to_string(++n) + "@example.it";
}

Account registerAccount(unsigned short port, const std::string& name) {
  // token and id are filled from the response below; the password is derived from the name so
  // tests can sign in again.
  Account a{"", "", name, uniqueEmail(name), "password-" + name};
  auto r = http(port, "POST", "/api/auth/register",
                json::object{{"name", name}, {"email", a.email}, {"password", a.password}});
  // Any status other than 201 aborts the setup with the server's raw reply.
  if (r.status != 201) throw std::runtime_error("register failed: " + r.raw);
  a.token = std::string(r.body["token"].as_string());
  a.id = std::string(r.body["user"].as_object()["id"].as_string());
  return a;
}

std::string inviteCode(unsigned short port, const Account& by, const std::string& workspace, int uses) {
  auto r = http(port, "POST", "/api/workspaces/" + workspace + "/invites",
                json::object{{"role", "member"}, {"uses", uses}}, by.token);
  if (r.status != 201) throw std::runtime_error("invite failed: " + r.raw);
  return std::string(r.body["invite"].as_object()["code"].as_string());
}

std::string makeWorkspace(unsigned short port, const Account& owner, const std::vector<const Account*>& others) {
  auto r = http(port, "POST", "/api/workspaces", json::object{{"name", "Team"}}, owner.token);
  if (r.status != 201) throw std::runtime_error("workspace failed: " + r.raw);
  std::string id(r.body["workspace"].as_object()["id"].as_string());
  if (!others.empty()) {
    // One invitation with exactly as many uses as joiners, so each account consumes one use.
    auto code = inviteCode(port, owner, id, static_cast<int>(others.size()));
    for (auto* a : others) {
      auto j = http(port, "POST", "/api/invites/accept", json::object{{"code", code}}, a->token);
      if (j.status != 200) throw std::runtime_error("join failed: " + j.raw);
    }
  }
  return id;
}

// ws_ is bound to ioc_, which is declared before it and therefore constructed first.
WsClient::WsClient() : ws_(ioc_) {}

std::unique_ptr<WsClient> WsClient::connect(unsigned short port, const std::string& token, const std::string& workspace,
                                            int* httpStatus,
                                            const std::vector<std::pair<std::string, std::string>>& headers) {
  // Uses new rather than make_unique because the constructor is private.
  std::unique_ptr<WsClient> c(new WsClient());
  beast::get_lowest_layer(c->ws_).connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
  c->ws_.set_option(websocket::stream_base::decorator([headers](websocket::request_type& req) {
    for (auto& [k, v] : headers) req.set(k, v);
  }));
  // Raised so that large messages of up to 256 MiB are not refused by the client.
  c->ws_.read_message_max(256 * 1024 * 1024);
  websocket::response_type res;
  beast::error_code ec;
  c->ws_.handshake(res, "127.0.0.1", "/ws?token=" + token + "&workspace=" + workspace, ec);
  // The status is reported even when the handshake fails, so tests can assert on a refused
  // upgrade.
  if (httpStatus) *httpStatus = res.result_int();
  if (ec) return nullptr;
  // The first async_read is queued before the thread starts, which gives run() work so it does not
  // return immediately.
  c->readLoop();
  // From here on ws_ is touched only on this thread; other threads reach it through net::post or
  // the mutex-guarded inbox.
  c->thread_ = std::thread([raw = c.get()] { raw->ioc_.run(); });
  return c;
}

WsClient::~WsClient() {
  // Closing the socket on the io thread completes the pending read and any write with errors, so
  // run() runs out of work and the join returns.
  net::post(ioc_, [this] {
    beast::error_code ec;
    beast::get_lowest_layer(ws_).socket().close(ec);
  });
  if (thread_.joinable()) thread_.join();
}

void WsClient::readLoop() {
  ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
    // The lock guards inbox_, closed_ and closeCode_ against the waiting test thread.
    std::lock_guard lock(mutex_);
    if (ec) {
      closed_ = true;
      // A clean close frame yields the server's close code. Any other error, including the socket
      // closed by the destructor, yields -2.
      closeCode_ = ec == websocket::error::closed ? ws_.reason().code : -2;
      cv_.notify_all();
      return;
    }
    auto text = beast::buffers_to_string(buffer_.data());
    // The buffer holds one whole message and is emptied before the next read.
    buffer_.consume(buffer_.size());
    // Non-object or unparsable messages are dropped but still wake waiters.
    if (auto o = vorlin::parseObject(text)) inbox_.push_back(*o);
    cv_.notify_all();
    // The read is re-armed only after a success, so one read is pending at a time and the loop
    // stops at the first error.
    readLoop();
  });
}

void WsClient::sendRaw(const std::string& text) {
  net::post(ioc_, [this, text] {
    // outbox_ is touched only on the io thread. A size of 1 means no write was in flight, so this
    // push starts the chain; otherwise the completion handler picks it up.
    outbox_.push_back(text);
    if (outbox_.size() == 1) writeNext();
  });
}

void WsClient::send(const json::object& msg) { sendRaw(json::serialize(msg)); }

void WsClient::writeNext() {
  if (outbox_.empty()) return;
  ws_.text(true);
  // The front string stays in the deque until its write completes, which keeps the buffer alive.
  ws_.async_write(net::buffer(outbox_.front()), [this](beast::error_code ec, std::size_t) {
    // On a write error all queued messages are discarded.
    if (ec) return outbox_.clear();
    outbox_.pop_front();
    writeNext();
  });
}

std::optional<json::object> WsClient::next(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Returns nullopt on timeout, or once the connection has closed with nothing left to read.
  // Messages that arrived before the close are still handed out first.
  if (!cv_.wait_for(lock, timeout, [&] { return !inbox_.empty() || closed_; }) || inbox_.empty()) return std::nullopt;
  auto msg = std::move(inbox_.front());
  inbox_.pop_front();
  return msg;
}

std::optional<json::object> WsClient::nextOf(const std::string& type, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // Each wait uses the time left to one shared deadline, so skipped messages do not extend the
  // total. A timeout or close ends the search.
  while (std::chrono::steady_clock::now() < deadline) {
    auto msg = next(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    if (!msg) return std::nullopt;
    if (vorlin::getString(*msg, "type") == type) return msg;
  }
  return std::nullopt;
}

std::vector<json::object> WsClient::drain(std::chrono::milliseconds window) {
  std::vector<json::object> out;
  auto deadline = std::chrono::steady_clock::now() + window;
  // The remaining time is clamped to zero, so after the window ends next still returns queued
  // messages without waiting, and the loop stops at the first empty poll.
  while (auto msg = next(std::chrono::duration_cast<std::chrono::milliseconds>(
             std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero()))))
    out.push_back(*msg);
  return out;
}

int WsClient::waitClosed(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Returns -1 only when closed_ is still false at the timeout.
  cv_.wait_for(lock, timeout, [&] { return closed_; });
  return closed_ ? closeCode_ : -1;
}

std::vector<json::object> WsClient::hello(std::int64_t since) {
  send(json::object{{"type", "hello"}, {"since", since}});
  std::vector<json::object> pages;
  // Each page has 10 s to arrive. Pages are collected until one lacks a true hasMore, and on a
  // timeout the pages gathered so far are returned.
  while (auto msg = nextOf("changes", 10s)) {
    pages.push_back(*msg);
    if (!vorlin::getBool(*msg, "hasMore").value_or(false)) break;
  }
  return pages;
}

json::object cardOp(const std::string& id, const std::string& title) {
  // Every card op uses board b1 and repeats its id inside data.
  return {{"kind", "card"}, {"id", id}, {"data", json::object{{"id", id}, {"title", title}, {"boardId", "b1"}}}};
}

json::object push(const std::string& reqId, const json::array& ops) {
  return {{"type", "push"}, {"reqId", reqId}, {"ops", ops}};
}

std::vector<std::string> ids(const json::array& changes) {
  std::vector<std::string> out;
  // at throws if a change lacks an id.
  for (auto& c : changes) out.emplace_back(c.as_object().at("id").as_string());
  return out;
}

}  // namespace vt

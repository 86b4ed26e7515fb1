/*
 * Wraps libpq behind SqlConnection and runs a LISTEN loop for events between processes.
 * PgConnection turns '?' placeholders into numbered ones, sends every parameter as text, reads
 * every value back as text and resets a broken connection before each call. PgListener keeps its
 * own connection on a background thread, reconnects on loss, and passes each notification payload
 * to a callback, plus an empty payload after every successful LISTEN.
 */
#include "pg_connection.hpp"

#include <poll.h>

#include <cstdio>

namespace vorlin {

namespace {
// Frees a PGresult on every return path.
struct ResultClearer {
  void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, ResultClearer>;

// Placeholders are written once as '?' for both databases; PostgreSQL wants $1, $2 …
std::string numberPlaceholders(const std::string& sql) {
  std::string out;
  out.reserve(sql.size() + 16);
  int n = 0;
  bool quoted = false;
  for (char c : sql) {
    // Quote state toggles on each apostrophe, so a '?' inside a string literal is kept. For
    // example, SELECT ? WHERE a = '?' AND b = ? becomes SELECT $1 WHERE a = '?' AND b = $2.
    if (c == '\'') quoted = !quoted;
    if (c == '?' && !quoted)
      out += "$" + std::to_string(++n);
    else
      out += c;
  }
  return out;
}
}  // namespace

Result<std::unique_ptr<PgConnection>> PgConnection::open(const std::string& address) {
  PgHandle conn(PQconnectdb(address.c_str()));
  if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
    // The address may hold a password: only libpq's own message is printed.
    std::fprintf(stderr, "postgresql: %s\n", conn ? PQerrorMessage(conn.get()) : "out of memory");
    return std::unexpected(errors::internal());
  }
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<PgConnection>(new PgConnection(std::move(conn)));
}

Result<void> PgConnection::reconnectIfBroken() {
  if (PQstatus(conn_.get()) == CONNECTION_OK) return {};
  // PQreset closes the connection and opens it again with the same parameters.
  PQreset(conn_.get());
  if (PQstatus(conn_.get()) != CONNECTION_OK) return std::unexpected(errors::internal());
  return {};
}

Result<void> PgConnection::execScript(const std::string& sql) {
  if (auto ok = reconnectIfBroken(); !ok) return ok;
  // PQexec can run several statements in one string, which the schema script needs.
  PgResult r(PQexec(conn_.get(), sql.c_str()));
  auto status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "postgresql: %s\n", PQerrorMessage(conn_.get()));
    return std::unexpected(errors::internal());
  }
  return {};
}

Result<SqlRows> PgConnection::query(const std::string& sql, const std::vector<SqlParam>& params) {
  if (auto ok = reconnectIfBroken(); !ok) return std::unexpected(ok.error());
  // texts is sized once, so the c_str pointers taken into it stay valid until PQexecParams runs. A
  // null parameter keeps its nullptr in values, which libpq sends as SQL NULL, and integers go as
  // decimal text.
  std::vector<std::string> texts(params.size());
  std::vector<const char*> values(params.size(), nullptr);
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (auto s = std::get_if<std::string>(&params[i]))
      texts[i] = *s;
    else if (auto n = std::get_if<std::int64_t>(&params[i]))
      texts[i] = std::to_string(*n);
    else
      continue;
    values[i] = texts[i].c_str();
  }
  auto text = numberPlaceholders(sql);
  PgResult r(PQexecParams(conn_.get(), text.c_str(), static_cast<int>(params.size()), nullptr, values.data(), nullptr,
                          nullptr, 0));
  auto status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "postgresql: %s\n", PQerrorMessage(conn_.get()));
    return std::unexpected(errors::internal());
  }
  SqlRows rows;
  int nRows = PQntuples(r.get()), nCols = PQnfields(r.get());
  rows.reserve(nRows);
  for (int i = 0; i < nRows; ++i) {
    SqlRow row;
    row.reserve(nCols);
    for (int c = 0; c < nCols; ++c) {
      if (PQgetisnull(r.get(), i, c))
        row.emplace_back(std::nullopt);
      else
        row.emplace_back(std::string(PQgetvalue(r.get(), i, c), PQgetlength(r.get(), i, c)));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

PgListener::PgListener(std::string address, std::string channel, std::function<void(const std::string&)> handler)
    : address_(std::move(address)), channel_(std::move(channel)), handler_(std::move(handler)) {
  // If LISTEN has not succeeded within five seconds, the constructor returns anyway and the thread
  // keeps trying.
  auto ready = listening_.get_future();
  thread_ = std::thread([this] { run(); });
  // Serving before the channel is heard would miss the first events of other processes.
  ready.wait_for(std::chrono::seconds(5));
}

PgListener::~PgListener() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void PgListener::run() {
  while (!stop_) {
    PgHandle conn(PQconnectdb(address_.c_str()));
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
      // Waits about a second between attempts, in slices of 100 ms, so stop_ is noticed soon.
      for (int i = 0; i < 10 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    PgResult listen(PQexec(conn.get(), ("LISTEN " + channel_).c_str()));
    if (PQresultStatus(listen.get()) != PGRES_COMMAND_OK) continue;
    if (!announced_) {
      // A promise can be set only once, so later reconnects skip this.
      announced_ = true;
      listening_.set_value();
    }
    // A reconnect may have missed events: an empty payload asks the handler to catch up everywhere.
    handler_("");
    while (!stop_ && PQstatus(conn.get()) == CONNECTION_OK) {
      pollfd fd{PQsocket(conn.get()), POLLIN, 0};
      // The 200 ms timeout bounds how long a stop waits. A failed poll or lost input leaves the
      // inner loop, and the outer loop frees the old connection and connects again.
      if (poll(&fd, 1, 200) < 0) break;
      if (!PQconsumeInput(conn.get())) break;
      while (PGnotify* n = PQnotifies(conn.get())) {
        std::string payload = n->extra ? n->extra : "";
        PQfreemem(n);
        handler_(payload);
      }
    }
  }
}

}  // namespace vorlin

/*
 * Declares the PostgreSQL side of SqlConnection and a notification listener, with RAII handles
 * that call PQfinish so every path closes its connection.
 */
#pragma once
#include <libpq-fe.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "sql.hpp"

namespace vorlin {

struct PgCloser {
  void operator()(PGconn* c) const { PQfinish(c); }
};
using PgHandle = std::unique_ptr<PGconn, PgCloser>;

class PgConnection final : public SqlConnection {
 public:
  static Result<std::unique_ptr<PgConnection>> open(const std::string& address);

  Result<SqlRows> query(const std::string& sql, const std::vector<SqlParam>& params) override;
  Result<void> execScript(const std::string& sql) override;
  std::string beginWrite() const override { return "BEGIN"; }
  // A read-only repeatable-read transaction lets the several queries of one read see the same
  // snapshot.
  std::string beginRead() const override { return "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"; }
  bool isPostgres() const override { return true; }

 private:
  explicit PgConnection(PgHandle conn) : conn_(std::move(conn)) {}
  Result<void> reconnectIfBroken();
  PgHandle conn_;
};

// A dedicated connection that LISTENs on one channel and hands every payload to a callback
// on its own thread, reconnecting after a lost connection.
class PgListener {
 public:
  PgListener(std::string address, std::string channel, std::function<void(const std::string&)> handler);
  ~PgListener();
  PgListener(const PgListener&) = delete;
  PgListener& operator=(const PgListener&) = delete;

 private:
  void run();
  std::string address_, channel_;
  std::function<void(const std::string&)> handler_;
  // Set by the destructor and read by the listener thread.
  std::atomic<bool> stop_{false};
  // Fulfilled once, when LISTEN first succeeds; the constructor waits on its future.
  std::promise<void> listening_;
  // Touched only on the listener thread.
  bool announced_ = false;
  std::thread thread_;
};

}  // namespace vorlin

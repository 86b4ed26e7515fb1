/*
 * Declares the SQLite connection, which is made only through open; db_ closes the handle with
 * sqlite3_close_v2 when the connection is destroyed.
 */
#pragma once
#include <sqlite3.h>

#include <memory>

#include "sql.hpp"

namespace vorlin {

class SqliteConnection final : public SqlConnection {
 public:
  static Result<std::unique_ptr<SqliteConnection>> open(const std::string& path);

  Result<SqlRows> query(const std::string& sql, const std::vector<SqlParam>& params) override;
  Result<void> execScript(const std::string& sql) override;
  // Takes the write lock at the start, so a competing writer waits out the busy timeout rather
  // than failing when it later upgrades.
  std::string beginWrite() const override { return "BEGIN IMMEDIATE"; }
  std::string beginRead() const override { return "BEGIN"; }
  bool isPostgres() const override { return false; }

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace vorlin

/*
 * Puts the SQLite C API behind SqlConnection: open sets up a handle, execScript runs parameterless
 * SQL text, and query prepares one statement, binds parameters by position and collects every row.
 * Each failure is written to stderr and turned into errors::internal, so callers never see SQLite
 * codes.
 */
#include "sqlite_connection.hpp"

#include <cstdio>

namespace vorlin {

namespace {
// Finalizes the statement on every return path of query, including the early error returns.
struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Reads the message of the last failed call on db, so it must run before any other call on that
// handle.
std::unexpected<ApiError> dbError(sqlite3* db, const char* what) {
  std::fprintf(stderr, "sqlite: %s: %s\n", what, sqlite3_errmsg(db));
  return std::unexpected(errors::internal());
}
}  // namespace

Result<std::unique_ptr<SqliteConnection>> SqliteConnection::open(const std::string& path) {
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  // Wrapped before rc is checked, so a handle that sqlite3_open_v2 hands back even on failure is
  // still closed by the destructor.
  std::unique_ptr<SqliteConnection> conn(new SqliteConnection(raw));  // private constructor
  if (rc != SQLITE_OK) return dbError(raw, "open");
  // Waits up to 5000 ms for locks held by other connections before a call gives up busy.
  sqlite3_busy_timeout(raw, 5000);
  // WAL keeps readers off the writer's way; FULL makes a commit durable before the ack goes out.
  auto ok = conn->execScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  if (!ok) return std::unexpected(ok.error());
  return conn;
}

Result<void> SqliteConnection::execScript(const std::string& sql) {
  char* message = nullptr;
  // Runs each statement in the text in turn and stops at the first that fails.
  if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", message ? message : "exec failed");
    sqlite3_free(message);
    return std::unexpected(errors::internal());
  }
  return {};
}

Result<SqlRows> SqliteConnection::query(const std::string& sql, const std::vector<SqlParam>& params) {
  sqlite3_stmt* raw = nullptr;
  // Only the first statement in sql is prepared; any text after it is ignored.
  if (sqlite3_prepare_v2(db_.get(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
    return dbError(db_.get(), "prepare");
  Statement stmt(raw);
  for (std::size_t i = 0; i < params.size(); ++i) {
    // SQLite parameter indexes start at 1, so params[0] binds to index 1.
    int index = static_cast<int>(i + 1);
    int rc = std::visit(
        [&](const auto& v) -> int {
          using T = std::decay_t<decltype(v)>;
          // The last branch handles the string alternative; SQLITE_TRANSIENT makes SQLite copy the
          // bytes, so params need not outlive the bind.
          if constexpr (std::is_same_v<T, std::nullptr_t>)
            return sqlite3_bind_null(raw, index);
          else if constexpr (std::is_same_v<T, std::int64_t>)
            return sqlite3_bind_int64(raw, index, v);
          else
            return sqlite3_bind_text(raw, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        },
        params[i]);
    if (rc != SQLITE_OK) return dbError(db_.get(), "bind");
  }
  SqlRows rows;
  for (;;) {
    int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return dbError(db_.get(), "step");
    int n = sqlite3_column_count(raw);
    SqlRow row;
    row.reserve(n);
    for (int c = 0; c < n; ++c) {
      // Any non-NULL value is read as text, so an integer column holding 42 comes back as the
      // string "42".
      if (sqlite3_column_type(raw, c) == SQLITE_NULL) {
        row.emplace_back(std::nullopt);
      } else {
        // The text is fetched before its byte count, and the explicit length keeps embedded zero
        // bytes.
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
        row.emplace_back(std::string(text, sqlite3_column_bytes(raw, c)));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vorlin

/*
 * Opens a PostgreSQL or SQLite connection, as the settings choose, and wraps it in a SqlStore
 * returned behind the Store interface; a failure at either step is returned as the error.
 */
#include "store_factory.hpp"

#include "pg_connection.hpp"
#include "sql_store.hpp"
#include "sqlite_connection.hpp"

namespace vorlin {

Result<std::unique_ptr<Store>> openStore(const Settings& settings) {
  std::unique_ptr<SqlConnection> conn;
  std::string listenAddress;
  if (settings.usesPostgres()) {
    auto pg = PgConnection::open(settings.database);
    if (!pg) return std::unexpected(pg.error());
    conn = std::move(*pg);
    // Only the PostgreSQL path passes an address on to the store; for SQLite it stays empty.
    listenAddress = settings.database;
  } else {
    auto lite = SqliteConnection::open(settings.database);
    if (!lite) return std::unexpected(lite.error());
    conn = std::move(*lite);
  }
  auto store = SqlStore::create(std::move(conn), listenAddress);
  if (!store) return std::unexpected(store.error());
  return std::unique_ptr<Store>(std::move(*store));
}

}  // namespace vorlin

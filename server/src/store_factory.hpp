#pragma once
#include <memory>

#include "settings.hpp"
#include "store.hpp"

namespace vorlin {

// SQLite at a file path by default; PostgreSQL when the database setting is a postgresql:// address.
Result<std::unique_ptr<Store>> openStore(const Settings& settings);

}  // namespace vorlin

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "errors.hpp"

namespace vorlin {

using SqlParam = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;
using SqlRows = std::vector<SqlRow>;

// A single database connection speaking SQL with '?' placeholders. Not thread-safe: the store
// that owns it serialises calls.
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  virtual Result<SqlRows> query(const std::string& sql, const std::vector<SqlParam>& params = {}) = 0;
  virtual Result<void> execScript(const std::string& sql) = 0;
  virtual std::string beginWrite() const = 0;
  virtual std::string beginRead() const = 0;
  virtual bool isPostgres() const = 0;
};

}  // namespace vorlin

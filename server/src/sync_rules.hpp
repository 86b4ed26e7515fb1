#pragma once
#include <optional>
#include <string>
#include <vector>

#include "errors.hpp"
#include "json.hpp"
#include "store.hpp"

namespace vorlin::sync {

constexpr std::size_t kMaxOpsPerPush = 500;

bool isKnownKind(std::string_view kind);

struct Push {
  std::string reqId;
  std::vector<IncomingOp> ops;       // the well-formed ones, in order
  std::vector<std::size_t> opIndex;  // their places in the pushed list
  std::vector<Rejection> malformed;  // the others, with a reason
};

// A push that is wrong as a whole (no reqId, no list, too many operations) is refused entirely.
Result<Push> parsePush(const json::object& message);

// Why this member may not write this operation over what is stored, if it may not.
std::optional<std::string> writeRefusal(const std::optional<StoredRecord>& existing, const std::string& userId,
                                        const IncomingOp& op);

// What a member receives for a stored record: the record, its deletion, or nothing at all.
std::optional<json::object> changeFor(const StoredRecord& record, const std::string& viewerId);

}  // namespace vorlin::sync

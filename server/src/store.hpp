#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "errors.hpp"

namespace vorlin {

enum class Role { owner, admin, member };
std::string_view roleName(Role r);
std::optional<Role> parseRole(std::string_view text);

struct User {
  std::string id, name, email, passwordHash;
  bool mustChangePassword = false;
};

struct WorkspaceSummary {
  std::string id, name;
  Role role = Role::member;
  int members = 0;
};

struct Member {
  std::string userId, name, email;
  Role role = Role::member;
};

struct Invite {
  std::string code;  // canonical form, without the dash
  std::string workspaceId;
  Role role = Role::member;
  int usesLeft = 0;
  std::int64_t expiresAt = 0;  // ms since the epoch
};

// One stored record of a workspace document as it is after its latest change.
struct StoredRecord {
  std::string kind, id, ownerId, origin;
  std::optional<std::string> data;  // JSON text; absent once deleted
  bool isPrivate = false;
  bool everShared = false;  // visible to every member at some point: others must learn of its removal
  std::int64_t version = 0;
};

// An operation already checked for shape; data is the record's JSON text.
struct IncomingOp {
  std::string kind, id;
  std::optional<std::string> data;
  bool isPrivate = false;
};

struct Rejection {
  std::size_t index = 0;
  std::string kind, id, reason;
};

struct BatchOutcome {
  std::int64_t version = 0;
  std::size_t accepted = 0;
  std::vector<Rejection> rejected;
};

struct ChangePage {
  std::vector<StoredRecord> records;
  std::int64_t version = 0;  // the version the reader has seen everything up to
  bool hasMore = false;
};

enum class MemberChange { done, notMember, lastOwner };

struct InviteAcceptance {
  enum class Outcome { joined, alreadyMember, unknown, expired, usedUp } outcome = Outcome::unknown;
  std::string workspaceId;
};

// Everything the server keeps. Every call is safe from any thread; a batch is durable when
// applyBatch returns.
class Store {
 public:
  virtual ~Store() = default;

  virtual Result<User> createUser(const std::string& name, const std::string& email, const std::string& hash) = 0;
  virtual Result<std::optional<User>> userByEmail(const std::string& email) = 0;
  virtual Result<std::optional<User>> userById(const std::string& id) = 0;
  virtual Result<void> setPassword(const std::string& userId, const std::string& hash, bool mustChange) = 0;

  virtual Result<void> createSession(const std::string& tokenHash, const std::string& userId,
                                     std::int64_t expiresAt) = 0;
  virtual Result<std::optional<std::string>> sessionUser(const std::string& tokenHash, std::int64_t now) = 0;
  virtual Result<void> deleteSession(const std::string& tokenHash) = 0;
  virtual Result<void> deleteSessionsOfUser(const std::string& userId, const std::string& exceptHash) = 0;

  virtual Result<void> createWorkspace(const std::string& id, const std::string& name, const std::string& ownerId) = 0;
  virtual Result<void> deleteWorkspace(const std::string& id) = 0;
  virtual Result<std::vector<WorkspaceSummary>> workspacesOf(const std::string& userId) = 0;
  virtual Result<std::optional<WorkspaceSummary>> summary(const std::string& workspaceId,
                                                          const std::string& userId) = 0;
  virtual Result<std::vector<Member>> members(const std::string& workspaceId) = 0;
  virtual Result<std::optional<Role>> roleOf(const std::string& workspaceId, const std::string& userId) = 0;
  virtual Result<MemberChange> setRole(const std::string& workspaceId, const std::string& userId, Role role) = 0;
  virtual Result<MemberChange> removeMember(const std::string& workspaceId, const std::string& userId) = 0;

  virtual Result<void> createInvite(const Invite& invite) = 0;
  virtual Result<std::vector<Invite>> invites(const std::string& workspaceId, std::int64_t now) = 0;
  virtual Result<bool> deleteInvite(const std::string& workspaceId, const std::string& code) = 0;
  virtual Result<InviteAcceptance> acceptInvite(const std::string& code, const std::string& userId,
                                                std::int64_t now) = 0;

  virtual Result<BatchOutcome> applyBatch(const std::string& workspaceId, const std::string& userId,
                                          const std::string& origin, const std::vector<IncomingOp>& ops) = 0;
  virtual Result<ChangePage> changesSince(const std::string& workspaceId, std::int64_t since, int maxRecords,
                                          std::size_t maxBytes) = 0;

  // Counts one assistant request of the day; nullopt when the limit is reached.
  virtual Result<std::optional<int>> useAssistant(const std::string& userId, const std::string& day, int limit) = 0;
  virtual Result<void> refundAssistant(const std::string& userId, const std::string& day) = 0;
  virtual Result<int> assistantUsed(const std::string& userId, const std::string& day) = 0;

  // Cross-process events (live changes, removals). A single-process store delivers nothing.
  virtual void publish(const std::string& payload) = 0;
  virtual void listen(std::function<void(const std::string&)> handler) = 0;
  virtual void stopListening() = 0;
};

std::int64_t nowMillis();

}  // namespace vorlin

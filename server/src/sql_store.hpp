/*
 * Declares the Store kept in SQL over one SqlConnection, built only through create because the
 * constructor is private. Private helpers supply the building blocks: transaction wraps a body
 * returning a Result, q runs one statement with bound parameters, forUpdate picks the row-lock
 * suffix for the engine, and ownerKeptCheck guards a change that takes away an owner. mutex_
 * serializes use of the single connection, while listenAddress_ and listener_ back the publish,
 * listen and stopListening event path.
 */
#pragma once
#include <memory>
#include <mutex>

#include "pg_connection.hpp"
#include "sql.hpp"
#include "store.hpp"

namespace vorlin {

// The one Store, written once in the SQL both SQLite and PostgreSQL understand. A single
// connection per process, used under a lock; PostgreSQL's row locks order writers across processes.
class SqlStore final : public Store {
 public:
  // address: empty for SQLite; the postgresql:// address for listening otherwise.
  static Result<std::unique_ptr<SqlStore>> create(std::unique_ptr<SqlConnection> conn, std::string listenAddress);
  ~SqlStore() override;

  Result<User> createUser(const std::string& name, const std::string& email, const std::string& hash) override;
  Result<std::optional<User>> userByEmail(const std::string& email) override;
  Result<std::optional<User>> userById(const std::string& id) override;
  Result<void> setPassword(const std::string& userId, const std::string& hash, bool mustChange) override;

  Result<void> createSession(const std::string& tokenHash, const std::string& userId, std::int64_t expiresAt) override;
  Result<std::optional<std::string>> sessionUser(const std::string& tokenHash, std::int64_t now) override;
  Result<void> deleteSession(const std::string& tokenHash) override;
  Result<void> deleteSessionsOfUser(const std::string& userId, const std::string& exceptHash) override;

  Result<void> createWorkspace(const std::string& id, const std::string& name, const std::string& ownerId) override;
  Result<void> deleteWorkspace(const std::string& id) override;
  Result<std::vector<WorkspaceSummary>> workspacesOf(const std::string& userId) override;
  Result<std::optional<WorkspaceSummary>> summary(const std::string& workspaceId, const std::string& userId) override;
  Result<std::vector<Member>> members(const std::string& workspaceId) override;
  Result<std::optional<Role>> roleOf(const std::string& workspaceId, const std::string& userId) override;
  // A missing membership or a last-owner refusal comes back as a MemberChange value, not as an
  // error; only storage failures use the error side.
  Result<MemberChange> setRole(const std::string& workspaceId, const std::string& userId, Role role) override;
  Result<MemberChange> removeMember(const std::string& workspaceId, const std::string& userId) override;

  Result<void> createInvite(const Invite& invite) override;
  Result<std::vector<Invite>> invites(const std::string& workspaceId, std::int64_t now) override;
  Result<bool> deleteInvite(const std::string& workspaceId, const std::string& code) override;
  // Unknown, expired, used-up and already-member cases are outcomes of InviteAcceptance, so a
  // failed Result means only a storage failure.
  Result<InviteAcceptance> acceptInvite(const std::string& code, const std::string& userId, std::int64_t now) override;

  Result<BatchOutcome> applyBatch(const std::string& workspaceId, const std::string& userId, const std::string& origin,
                                  const std::vector<IncomingOp>& ops) override;
  Result<ChangePage> changesSince(const std::string& workspaceId, std::int64_t since, int maxRecords,
                                  std::size_t maxBytes) override;

  Result<std::optional<int>> useAssistant(const std::string& userId, const std::string& day, int limit) override;
  Result<void> refundAssistant(const std::string& userId, const std::string& day) override;
  Result<int> assistantUsed(const std::string& userId, const std::string& day) override;

  void publish(const std::string& payload) override;
  void listen(std::function<void(const std::string&)> handler) override;
  void stopListening() override;

 private:
  // Takes ownership of the connection and the listening address; the checks and setup that create
  // performs happen outside this constructor.
  SqlStore(std::unique_ptr<SqlConnection> conn, std::string listenAddress)
      : conn_(std::move(conn)), listenAddress_(std::move(listenAddress)) {}

  // Runs body inside a transaction, rolling back on any error value.
  template <typename F>
  auto transaction(bool write, F&& body) -> decltype(body());
  // Parameters bind by position to the statement's placeholders, so params[0] fills the first one;
  // an empty list suits SQL with no placeholders.
  Result<SqlRows> q(const std::string& sql, const std::vector<SqlParam>& params = {});
  // SQLite has no FOR UPDATE clause, so this yields an empty suffix there; write transactions on
  // SQLite begin with BEGIN IMMEDIATE instead.
  std::string forUpdate() const { return conn_->isPostgres() ? " FOR UPDATE" : ""; }
  // Inside a write transaction: whether a member may stop being an owner without leaving the
  // workspace ownerless; nothing when the change may go ahead.
  Result<std::optional<MemberChange>> ownerKeptCheck(const std::string& workspaceId, const std::string& userId,
                                                     bool staysOwner);

  // Held around each use of conn_, since the one connection is shared by every thread of the
  // process.
  std::mutex mutex_;
  std::unique_ptr<SqlConnection> conn_;
  std::string listenAddress_;
  // Owned with the store and released when it is destroyed.
  std::unique_ptr<PgListener> listener_;
};

}  // namespace vorlin

/*
 * Implements the store on one SqlConnection, which may be SQLite or PostgreSQL: accounts and
 * sessions, workspaces, members and invites, versioned records and assistant usage. Every public
 * method takes mutex_ before touching the connection, so calls run one at a time. Changes that
 * span several statements run inside transaction, which commits on success and rolls back on any
 * error. Each accepted record change takes the next workspace version, and changesSince pages
 * records in version order, so a reader resumes from the last version it saw. On PostgreSQL,
 * publish and listen carry payloads between processes on the vorlin_events channel.
 */
#include "sql_store.hpp"

#include <charconv>
#include <chrono>

#include "crypto.hpp"
#include "sync_rules.hpp"

namespace vorlin {

namespace {

// Run on every start by create, and IF NOT EXISTS leaves an existing database unchanged. Flags and
// times are BIGINT, and a record is keyed by workspace, kind and id. A NULL data marks a deleted
// record, and records_by_version serves the version-ordered reads of changesSince.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS users(
  id TEXT PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,
  must_change BIGINT NOT NULL DEFAULT 0, created_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  expires_at BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions(user_id);
CREATE TABLE IF NOT EXISTS workspaces(
  id TEXT PRIMARY KEY, name TEXT NOT NULL, version BIGINT NOT NULL DEFAULT 0, created_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS members(
  workspace_id TEXT NOT NULL REFERENCES workspaces(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  role TEXT NOT NULL, joined_at BIGINT NOT NULL, PRIMARY KEY(workspace_id, user_id));
CREATE INDEX IF NOT EXISTS members_by_user ON members(user_id);
CREATE TABLE IF NOT EXISTS invites(
  code TEXT PRIMARY KEY, workspace_id TEXT NOT NULL REFERENCES workspaces(id) ON DELETE CASCADE,
  role TEXT NOT NULL, uses_left BIGINT NOT NULL, expires_at BIGINT NOT NULL, created_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS records(
  workspace_id TEXT NOT NULL REFERENCES workspaces(id) ON DELETE CASCADE,
  kind TEXT NOT NULL, id TEXT NOT NULL, owner_id TEXT NOT NULL, private BIGINT NOT NULL,
  ever_shared BIGINT NOT NULL, data TEXT, version BIGINT NOT NULL, origin TEXT NOT NULL,
  PRIMARY KEY(workspace_id, kind, id));
CREATE INDEX IF NOT EXISTS records_by_version ON records(workspace_id, version);
CREATE TABLE IF NOT EXISTS ai_usage(
  user_id TEXT NOT NULL, day TEXT NOT NULL, used BIGINT NOT NULL, PRIMARY KEY(user_id, day));
)SQL";

// Integers arrive as text from both databases; anything unreadable counts as 0 rather than throwing
// on a worker thread.
std::int64_t toInt(const std::optional<std::string>& v) {
  // from_chars leaves n untouched on failure and stops at the first non-digit, so NULL or "x"
  // gives 0 and "12x" gives 12.
  std::int64_t n = 0;
  if (v) std::from_chars(v->data(), v->data() + v->size(), n);
  return n;
}
std::string toText(const std::optional<std::string>& v) { return v.value_or(""); }

}  // namespace

// Milliseconds since the Unix epoch by the wall clock; every created_at, joined_at and session
// sweep here uses it.
std::int64_t nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string_view roleName(Role r) {
  switch (r) {
    case Role::owner:
      return "owner";
    case Role::admin:
      return "admin";
    case Role::member:
      return "member";
  }
  // Reached only for a value outside the three enumerators.
  return "member";
}

// Any other text gives nullopt. summaryFromRow, members and invites fall back to member, while
// roleOf passes the nullopt on.
std::optional<Role> parseRole(std::string_view text) {
  if (text == "owner") return Role::owner;
  if (text == "admin") return Role::admin;
  if (text == "member") return Role::member;
  return std::nullopt;
}

Result<std::unique_ptr<SqlStore>> SqlStore::create(std::unique_ptr<SqlConnection> conn, std::string listenAddress) {
  std::unique_ptr<SqlStore> store(new SqlStore(std::move(conn), std::move(listenAddress)));
  if (store->conn_->isPostgres()) {
    // Several processes may start at once against a fresh database.
    if (auto ok = store->conn_->execScript("SELECT pg_advisory_lock(7316525)"); !ok) return std::unexpected(ok.error());
  }
  auto ok = store->conn_->execScript(kSchema);
  // The unlock runs whether or not the schema succeeded, and its own result is ignored; any schema
  // error is returned after it.
  if (store->conn_->isPostgres()) (void)store->conn_->execScript("SELECT pg_advisory_unlock(7316525)");
  if (!ok) return std::unexpected(ok.error());
  return store;
}

// Joins the listener thread before conn_ and the other members are destroyed.
SqlStore::~SqlStore() { stopListening(); }

// Callers must already hold mutex_; q takes no lock of its own.
Result<SqlRows> SqlStore::q(const std::string& sql, const std::vector<SqlParam>& params) {
  return conn_->query(sql, params);
}

// Returns the body's Result. A failed BEGIN skips the body, a body error rolls back and returns
// that error, and a failed COMMIT tries a ROLLBACK and returns the commit error; ROLLBACK results
// are ignored. Callers hold mutex_ for the whole span, so no other call can slip a statement into
// the open transaction.
template <typename F>
auto SqlStore::transaction(bool write, F&& body) -> decltype(body()) {
  if (auto ok = conn_->execScript(write ? conn_->beginWrite() : conn_->beginRead()); !ok)
    return std::unexpected(ok.error());
  auto result = body();
  if (!result) {
    (void)conn_->execScript("ROLLBACK");
    return result;
  }
  if (auto ok = conn_->execScript("COMMIT"); !ok) {
    (void)conn_->execScript("ROLLBACK");
    return std::unexpected(ok.error());
  }
  return result;
}

// ---- accounts ----

Result<User> SqlStore::createUser(const std::string& name, const std::string& email, const std::string& hash) {
  std::lock_guard lock(mutex_);
  // The email check and the insert share a transaction, and the UNIQUE email column also refuses a
  // duplicate; a taken email returns 409 email_taken and nothing is written.
  return transaction(true, [&]() -> Result<User> {
    auto existing = q("SELECT 1 FROM users WHERE email = ?", {email});
    if (!existing) return std::unexpected(existing.error());
    if (!existing->empty()) return fail(409, "email_taken", "Esiste già un account con questa email.");
    User u{crypto::newId("u"), name, email, hash, false};
    auto ins = q("INSERT INTO users(id, name, email, password_hash, must_change, created_at) VALUES(?,?,?,?,0,?)",
                 {u.id, name, email, hash, nowMillis()});
    if (!ins) return std::unexpected(ins.error());
    return u;
  });
}

namespace {
// Column order must match the two user SELECTs: id, name, email, hash, must_change. Only the first
// row is read, and any nonzero must_change means true.
std::optional<User> userFromRows(const SqlRows& rows) {
  if (rows.empty()) return std::nullopt;
  const auto& r = rows.front();
  return User{toText(r[0]), toText(r[1]), toText(r[2]), toText(r[3]), toInt(r[4]) != 0};
}
}  // namespace

Result<std::optional<User>> SqlStore::userByEmail(const std::string& email) {
  std::lock_guard lock(mutex_);
  auto rows = q("SELECT id, name, email, password_hash, must_change FROM users WHERE email = ?", {email});
  if (!rows) return std::unexpected(rows.error());
  return userFromRows(*rows);
}

Result<std::optional<User>> SqlStore::userById(const std::string& id) {
  std::lock_guard lock(mutex_);
  auto rows = q("SELECT id, name, email, password_hash, must_change FROM users WHERE id = ?", {id});
  if (!rows) return std::unexpected(rows.error());
  return userFromRows(*rows);
}

Result<void> SqlStore::setPassword(const std::string& userId, const std::string& hash, bool mustChange) {
  std::lock_guard lock(mutex_);
  // An unknown userId updates no row and still reports success.
  auto r = q("UPDATE users SET password_hash = ?, must_change = ? WHERE id = ?",
             {hash, std::int64_t{mustChange ? 1 : 0}, userId});
  if (!r) return std::unexpected(r.error());
  return {};
}

Result<void> SqlStore::createSession(const std::string& tokenHash, const std::string& userId, std::int64_t expiresAt) {
  std::lock_guard lock(mutex_);
  // Expired sessions are swept whenever a new one starts, so the table does not grow forever.
  auto sweep = q("DELETE FROM sessions WHERE expires_at <= ?", {nowMillis()});
  if (!sweep) return std::unexpected(sweep.error());
  auto r = q("INSERT INTO sessions(token_hash, user_id, expires_at) VALUES(?,?,?)", {tokenHash, userId, expiresAt});
  if (!r) return std::unexpected(r.error());
  return {};
}

Result<std::optional<std::string>> SqlStore::sessionUser(const std::string& tokenHash, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // Expiry is compared with the caller's now, so an expired row that was not yet swept is never
  // returned; an unknown or expired token gives an empty optional.
  auto rows = q("SELECT user_id FROM sessions WHERE token_hash = ? AND expires_at > ?", {tokenHash, now});
  if (!rows) return std::unexpected(rows.error());
  if (rows->empty()) return std::optional<std::string>{};
  return std::optional<std::string>{toText(rows->front()[0])};
}

Result<void> SqlStore::deleteSession(const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  auto r = q("DELETE FROM sessions WHERE token_hash = ?", {tokenHash});
  if (!r) return std::unexpected(r.error());
  return {};
}

Result<void> SqlStore::deleteSessionsOfUser(const std::string& userId, const std::string& exceptHash) {
  std::lock_guard lock(mutex_);
  // The session whose hash is exceptHash survives, so the caller's own session can be kept; a hash
  // matching none of them ends them all.
  auto r = q("DELETE FROM sessions WHERE user_id = ? AND token_hash <> ?", {userId, exceptHash});
  if (!r) return std::unexpected(r.error());
  return {};
}

// ---- workspaces and members ----

Result<void> SqlStore::createWorkspace(const std::string& id, const std::string& name, const std::string& ownerId) {
  std::lock_guard lock(mutex_);
  // The workspace, starting at version 0, and its owner membership are written together, so a
  // workspace is never left here without its first owner.
  return transaction(true, [&]() -> Result<void> {
    auto now = nowMillis();
    if (auto r = q("INSERT INTO workspaces(id, name, version, created_at) VALUES(?,?,0,?)", {id, name, now}); !r)
      return std::unexpected(r.error());
    if (auto r =
            q("INSERT INTO members(workspace_id, user_id, role, joined_at) VALUES(?,?,'owner',?)", {id, ownerId, now});
        !r)
      return std::unexpected(r.error());
    return {};
  });
}

Result<void> SqlStore::deleteWorkspace(const std::string& id) {
  std::lock_guard lock(mutex_);
  // Rows are removed children first: records, invites, members, then the workspace, so foreign
  // keys hold at every step when they are enforced.
  return transaction(true, [&]() -> Result<void> {
    // Explicit deletes rather than relying on cascades, which SQLite only honours when enabled.
    for (const char* sql : {"DELETE FROM records WHERE workspace_id = ?", "DELETE FROM invites WHERE workspace_id = ?",
                            "DELETE FROM members WHERE workspace_id = ?", "DELETE FROM workspaces WHERE id = ?"})
      if (auto r = q(sql, {id}); !r) return std::unexpected(r.error());
    return {};
  });
}

namespace {
// Ends with a space so a WHERE clause can be appended. The subquery counts all members of each
// workspace, not just the matching one.
constexpr const char* kSummarySql =
    "SELECT w.id, w.name, m.role, (SELECT COUNT(*) FROM members c WHERE c.workspace_id = w.id) "
    "FROM workspaces w JOIN members m ON m.workspace_id = w.id ";

WorkspaceSummary summaryFromRow(const SqlRow& r) {
  return {toText(r[0]), toText(r[1]), parseRole(toText(r[2])).value_or(Role::member), static_cast<int>(toInt(r[3]))};
}
}  // namespace

Result<std::vector<WorkspaceSummary>> SqlStore::workspacesOf(const std::string& userId) {
  std::lock_guard lock(mutex_);
  // Ordered by join time, then id, so the list keeps a stable order.
  auto rows = q(std::string(kSummarySql) + "WHERE m.user_id = ? ORDER BY m.joined_at, w.id", {userId});
  if (!rows) return std::unexpected(rows.error());
  std::vector<WorkspaceSummary> out;
  for (const auto& r : *rows) out.push_back(summaryFromRow(r));
  return out;
}

Result<std::optional<WorkspaceSummary>> SqlStore::summary(const std::string& workspaceId, const std::string& userId) {
  std::lock_guard lock(mutex_);
  auto rows = q(std::string(kSummarySql) + "WHERE m.user_id = ? AND w.id = ?", {userId, workspaceId});
  if (!rows) return std::unexpected(rows.error());
  // Empty when the user is not a member or the workspace does not exist.
  if (rows->empty()) return std::optional<WorkspaceSummary>{};
  return std::optional<WorkspaceSummary>{summaryFromRow(rows->front())};
}

Result<std::vector<Member>> SqlStore::members(const std::string& workspaceId) {
  std::lock_guard lock(mutex_);
  auto rows =
      q("SELECT u.id, u.name, u.email, m.role FROM members m JOIN users u ON u.id = m.user_id "
        "WHERE m.workspace_id = ? ORDER BY m.joined_at, u.id",
        {workspaceId});
  if (!rows) return std::unexpected(rows.error());
  std::vector<Member> out;
  for (const auto& r : *rows)
    out.push_back({toText(r[0]), toText(r[1]), toText(r[2]), parseRole(toText(r[3])).value_or(Role::member)});
  return out;
}

Result<std::optional<Role>> SqlStore::roleOf(const std::string& workspaceId, const std::string& userId) {
  std::lock_guard lock(mutex_);
  auto rows = q("SELECT role FROM members WHERE workspace_id = ? AND user_id = ?", {workspaceId, userId});
  if (!rows) return std::unexpected(rows.error());
  // Empty for a non-member; a stored role that parseRole rejects also comes back empty.
  if (rows->empty()) return std::optional<Role>{};
  return parseRole(toText(rows->front()[0]));
}

// Runs inside the caller's transaction with mutex_ held, and returns notMember or lastOwner to
// refuse or an empty optional to allow. Example: with owners A and B, demoting or removing A
// passes because two owner rows exist; with A alone it returns lastOwner. When staysOwner is true,
// only notMember can refuse.
Result<std::optional<MemberChange>> SqlStore::ownerKeptCheck(const std::string& workspaceId, const std::string& userId,
                                                             bool staysOwner) {
  // Locking every owner row orders two owners demoting or removing each other at the same moment.
  auto owners = q("SELECT user_id FROM members WHERE workspace_id = ? AND role = 'owner'" + forUpdate(), {workspaceId});
  if (!owners) return std::unexpected(owners.error());
  auto current =
      q("SELECT role FROM members WHERE workspace_id = ? AND user_id = ?" + forUpdate(), {workspaceId, userId});
  if (!current) return std::unexpected(current.error());
  if (current->empty()) return MemberChange::notMember;
  if (toText(current->front()[0]) == "owner" && !staysOwner && owners->size() <= 1) return MemberChange::lastOwner;
  return std::optional<MemberChange>{};
}

Result<MemberChange> SqlStore::setRole(const std::string& workspaceId, const std::string& userId, Role role) {
  std::lock_guard lock(mutex_);
  return transaction(true, [&]() -> Result<MemberChange> {
    auto refused = ownerKeptCheck(workspaceId, userId, role == Role::owner);
    if (!refused) return std::unexpected(refused.error());
    // A refusal comes back as a normal outcome, so the transaction commits with no row changed.
    if (*refused) return **refused;
    auto r = q("UPDATE members SET role = ? WHERE workspace_id = ? AND user_id = ?",
               {std::string(roleName(role)), workspaceId, userId});
    if (!r) return std::unexpected(r.error());
    return MemberChange::done;
  });
}

Result<MemberChange> SqlStore::removeMember(const std::string& workspaceId, const std::string& userId) {
  std::lock_guard lock(mutex_);
  return transaction(true, [&]() -> Result<MemberChange> {
    auto refused = ownerKeptCheck(workspaceId, userId, false);
    if (!refused) return std::unexpected(refused.error());
    if (*refused) return **refused;
    auto r = q("DELETE FROM members WHERE workspace_id = ? AND user_id = ?", {workspaceId, userId});
    if (!r) return std::unexpected(r.error());
    return MemberChange::done;
  });
}

// ---- invitations ----

Result<void> SqlStore::createInvite(const Invite& invite) {
  std::lock_guard lock(mutex_);
  // created_at is stored only to order the invite list.
  auto r = q("INSERT INTO invites(code, workspace_id, role, uses_left, expires_at, created_at) VALUES(?,?,?,?,?,?)",
             {invite.code, invite.workspaceId, std::string(roleName(invite.role)), std::int64_t{invite.usesLeft},
              invite.expiresAt, nowMillis()});
  if (!r) return std::unexpected(r.error());
  return {};
}

Result<std::vector<Invite>> SqlStore::invites(const std::string& workspaceId, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // Only invites with uses left and an expiry after now are listed; workspaceId is copied from the
  // argument, not read back.
  auto rows =
      q("SELECT code, role, uses_left, expires_at FROM invites WHERE workspace_id = ? AND uses_left > 0 "
        "AND expires_at > ? ORDER BY created_at, code",
        {workspaceId, now});
  if (!rows) return std::unexpected(rows.error());
  std::vector<Invite> out;
  for (const auto& r : *rows)
    out.push_back({toText(r[0]), workspaceId, parseRole(toText(r[1])).value_or(Role::member),
                   static_cast<int>(toInt(r[2])), toInt(r[3])});
  return out;
}

Result<bool> SqlStore::deleteInvite(const std::string& workspaceId, const std::string& code) {
  std::lock_guard lock(mutex_);
  // RETURNING tells whether a row matched, so an unknown code, or one from another workspace,
  // gives false.
  auto r = q("DELETE FROM invites WHERE workspace_id = ? AND code = ? RETURNING code", {workspaceId, code});
  if (!r) return std::unexpected(r.error());
  return !r->empty();
}

Result<InviteAcceptance> SqlStore::acceptInvite(const std::string& code, const std::string& userId, std::int64_t now) {
  std::lock_guard lock(mutex_);
  return transaction(true, [&]() -> Result<InviteAcceptance> {
    using O = InviteAcceptance::Outcome;
    // Checks run in this order: unknown code, already a member, expired, used up. Reading
    // membership first means a repeat by a member uses nothing, even on an expired or spent
    // invite. The invite row is read with forUpdate, as the owner rows are.
    auto rows = q("SELECT workspace_id, role, uses_left, expires_at FROM invites WHERE code = ?" + forUpdate(), {code});
    if (!rows) return std::unexpected(rows.error());
    if (rows->empty()) return InviteAcceptance{O::unknown, ""};
    const auto& r = rows->front();
    InviteAcceptance out{O::joined, toText(r[0])};
    auto member = q("SELECT 1 FROM members WHERE workspace_id = ? AND user_id = ?", {out.workspaceId, userId});
    if (!member) return std::unexpected(member.error());
    // A member who types the code again does not use it up for a colleague.
    if (!member->empty()) return InviteAcceptance{O::alreadyMember, out.workspaceId};
    // An invite expiring at exactly now is already expired.
    if (toInt(r[3]) <= now) return InviteAcceptance{O::expired, out.workspaceId};
    if (toInt(r[2]) <= 0) return InviteAcceptance{O::usedUp, out.workspaceId};
    if (auto ins = q("INSERT INTO members(workspace_id, user_id, role, joined_at) VALUES(?,?,?,?)",
                     {out.workspaceId, userId, toText(r[1]), now});
        !ins)
      return std::unexpected(ins.error());
    // The new member takes the invite's stored role. With uses_left 1, the first newcomer brings
    // it to 0 and the next one gets usedUp.
    if (auto upd = q("UPDATE invites SET uses_left = uses_left - 1 WHERE code = ?", {code}); !upd)
      return std::unexpected(upd.error());
    return out;
  });
}

// ---- records ----

Result<BatchOutcome> SqlStore::applyBatch(const std::string& workspaceId, const std::string& userId,
                                          const std::string& origin, const std::vector<IncomingOp>& ops) {
  std::lock_guard lock(mutex_);
  return transaction(true, [&]() -> Result<BatchOutcome> {
    // The row lock on the workspace puts concurrent batches, from any process, in one order.
    auto ws = q("UPDATE workspaces SET version = version WHERE id = ? RETURNING version", {workspaceId});
    if (!ws) return std::unexpected(ws.error());
    // A missing workspace, or a pusher who is not a member, fails the whole batch and no op is
    // applied.
    if (ws->empty()) return std::unexpected(errors::workspaceNotFound());
    auto member = q("SELECT 1 FROM members WHERE workspace_id = ? AND user_id = ?", {workspaceId, userId});
    if (!member) return std::unexpected(member.error());
    if (member->empty()) return std::unexpected(errors::forbidden());

    BatchOutcome out;
    // version starts at the workspace's current value and grows by one for each record that
    // changes.
    std::int64_t version = toInt(ws->front()[0]);
    for (std::size_t i = 0; i < ops.size(); ++i) {
      const auto& op = ops[i];
      auto rows =
          q("SELECT owner_id, private, ever_shared, CASE WHEN data IS NULL THEN 1 ELSE 0 END FROM records "
            "WHERE workspace_id = ? AND kind = ? AND id = ?",
            {workspaceId, op.kind, op.id});
      if (!rows) return std::unexpected(rows.error());
      std::optional<StoredRecord> existing;
      bool existingDeleted = true;
      if (!rows->empty()) {
        const auto& r = rows->front();
        // Only the fields that the write rules and the merge below read are filled; origin, data
        // and version are left blank.
        existing = StoredRecord{op.kind, op.id, toText(r[0]), "", std::nullopt, toInt(r[1]) != 0, toInt(r[2]) != 0, 0};
        existingDeleted = toInt(r[3]) != 0;
      }
      // A refused op is listed with its index, kind, id and reason, and the next op goes on; a
      // refusal does not abort the batch.
      if (auto reason = sync::writeRefusal(existing, userId, op)) {
        out.rejected.push_back({i, op.kind, op.id, *reason});
        continue;
      }
      // accepted counts every op that is not refused, including deletes that change nothing.
      ++out.accepted;
      if (!op.data && existingDeleted) continue;  // deleting what is not there changes nothing
      // Example: at version 10, ops that create a record, delete an absent one and update another
      // give the two records versions 11 and 12, accepted 3 and final version 12.
      ++version;
      // A delete reaching here always has an existing live record, since absent or deleted ones
      // were skipped above, so it keeps that record's privacy.
      bool isPrivate = op.data ? op.isPrivate : existing->isPrivate;
      // everShared never goes back to false: once any write made a record non-private, it stays
      // marked.
      bool everShared = (existing && existing->everShared) || (op.data && !op.isPrivate);
      // Ownership stays with the existing row's owner, even when that row is a deleted record; a
      // new record belongs to the pusher.
      std::string owner = existing ? existing->ownerId : userId;
      SqlParam data = op.data ? SqlParam{*op.data} : SqlParam{nullptr};
      auto w =
          q("INSERT INTO records(workspace_id, kind, id, owner_id, private, ever_shared, data, version, origin) "
            "VALUES(?,?,?,?,?,?,?,?,?) ON CONFLICT(workspace_id, kind, id) DO UPDATE SET owner_id = excluded.owner_id, "
            "private = excluded.private, ever_shared = excluded.ever_shared, data = excluded.data, "
            "version = excluded.version, origin = excluded.origin",
            {workspaceId, op.kind, op.id, owner, std::int64_t{isPrivate}, std::int64_t{everShared}, data, version,
             origin});
      if (!w) return std::unexpected(w.error());
    }
    // The workspace version is written back even when no op changed anything, which leaves it as
    // it was; out.version then reports it.
    if (auto u = q("UPDATE workspaces SET version = ? WHERE id = ?", {version, workspaceId}); !u)
      return std::unexpected(u.error());
    out.version = version;
    return out;
  });
}

Result<ChangePage> SqlStore::changesSince(const std::string& workspaceId, std::int64_t since, int maxRecords,
                                          std::size_t maxBytes) {
  std::lock_guard lock(mutex_);
  // A read transaction, repeatable read in its PostgreSQL form, so the workspace version and the
  // records come from one snapshot.
  return transaction(false, [&]() -> Result<ChangePage> {
    auto ws = q("SELECT version FROM workspaces WHERE id = ?", {workspaceId});
    if (!ws) return std::unexpected(ws.error());
    if (ws->empty()) return std::unexpected(errors::workspaceNotFound());
    // One row more than maxRecords is fetched only to learn whether another page follows.
    auto rows =
        q("SELECT kind, id, owner_id, origin, data, private, ever_shared, version FROM records "
          "WHERE workspace_id = ? AND version > ? ORDER BY version LIMIT ?",
          {workspaceId, since, std::int64_t{maxRecords} + 1});
    if (!rows) return std::unexpected(rows.error());
    ChangePage page;
    page.version = toInt(ws->front()[0]);
    std::size_t bytes = 0;
    for (auto& r : *rows) {
      // A page is cut when it holds maxRecords or once its data has reached maxBytes, but never
      // before its first record, so one record larger than maxBytes still goes out alone. Example:
      // maxBytes 100 and three records of 60 bytes give a page of two records, 120 bytes, with
      // hasMore.
      if (static_cast<int>(page.records.size()) == maxRecords || (!page.records.empty() && bytes >= maxBytes)) {
        page.hasMore = true;
        // A cut page reports its last record's version, so the next call with since set to it
        // resumes right after; a full read reports the workspace version. Example: maxRecords 2
        // and records at 5, 6 and 7 after since 4 give 5 and 6 with version 6.
        page.version = page.records.back().version;
        break;
      }
      StoredRecord rec{toText(r[0]),    toText(r[1]),     toText(r[2]),     toText(r[3]),
                       std::move(r[4]), toInt(r[5]) != 0, toInt(r[6]) != 0, toInt(r[7])};
      // Only data bytes count, and a deleted record's NULL data counts as 0 while the record is
      // still sent.
      bytes += rec.data ? rec.data->size() : 0;
      page.records.push_back(std::move(rec));
    }
    return page;
  });
}

// ---- assistant ----

Result<std::optional<int>> SqlStore::useAssistant(const std::string& userId, const std::string& day, int limit) {
  std::lock_guard lock(mutex_);
  return transaction(true, [&]() -> Result<std::optional<int>> {
    // The row for the day is first created at 0, so the conditional increment always has a row to
    // work on.
    if (auto r = q("INSERT INTO ai_usage(user_id, day, used) VALUES(?,?,0) ON CONFLICT(user_id, day) DO NOTHING",
                   {userId, day});
        !r)
      return std::unexpected(r.error());
    // Counts a use only while used is below limit and returns the new count; at the limit no row
    // matches and an empty optional comes back. With limit 50, used 49 gives 50 and used 50 is
    // refused; limit 0 refuses every call.
    auto r = q("UPDATE ai_usage SET used = used + 1 WHERE user_id = ? AND day = ? AND used < ? RETURNING used",
               {userId, day, std::int64_t{limit}});
    if (!r) return std::unexpected(r.error());
    if (r->empty()) return std::optional<int>{};
    return std::optional<int>{static_cast<int>(toInt(r->front()[0]))};
  });
}

Result<void> SqlStore::refundAssistant(const std::string& userId, const std::string& day) {
  std::lock_guard lock(mutex_);
  // Never drops below zero, and a day with no row is left alone.
  auto r = q("UPDATE ai_usage SET used = used - 1 WHERE user_id = ? AND day = ? AND used > 0", {userId, day});
  if (!r) return std::unexpected(r.error());
  return {};
}

Result<int> SqlStore::assistantUsed(const std::string& userId, const std::string& day) {
  std::lock_guard lock(mutex_);
  auto r = q("SELECT used FROM ai_usage WHERE user_id = ? AND day = ?", {userId, day});
  if (!r) return std::unexpected(r.error());
  // A day with no row counts as 0 used.
  return r->empty() ? 0 : static_cast<int>(toInt(r->front()[0]));
}

// ---- events between processes ----

void SqlStore::publish(const std::string& payload) {
  // Only PostgreSQL carries events, so on SQLite this does nothing; a failed notify is ignored.
  if (!conn_->isPostgres()) return;
  std::lock_guard lock(mutex_);
  (void)q("SELECT pg_notify('vorlin_events', ?)", {payload});
}

void SqlStore::listen(std::function<void(const std::string&)> handler) {
  // Without PostgreSQL or a listen address, no listener starts. The handler runs on the PgListener
  // thread, and a second call replaces the first listener and joins its thread.
  if (!conn_->isPostgres() || listenAddress_.empty()) return;
  listener_ = std::make_unique<PgListener>(listenAddress_, "vorlin_events", std::move(handler));
}

// Destroying the PgListener stops and joins its thread; calling this again does nothing.
void SqlStore::stopListening() { listener_.reset(); }

}  // namespace vorlin

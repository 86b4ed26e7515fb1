#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounts.hpp"
#include "settings.hpp"
#include "store.hpp"

namespace vorlin {

// Told when accounts lose access, so their live connections can be closed.
struct AccessEvents {
  std::function<void(const std::string& workspaceId, const std::optional<std::string>& userId,
                     const std::string& reason)>
      revoked;
  std::function<void(const std::string& userId)> sessionsEnded;
};

// Team workspaces, their members and invitations, with the rights of each role checked on every call.
class Workspaces {
 public:
  Workspaces(Store& store, Accounts& accounts, const Settings& settings, AccessEvents events);

  Result<std::vector<WorkspaceSummary>> mine(const User& actor) { return store_.workspacesOf(actor.id); }
  Result<WorkspaceSummary> create(const User& actor, const std::string& name);
  Result<void> remove(const User& actor, const std::string& workspaceId);
  Result<std::vector<Member>> members(const User& actor, const std::string& workspaceId);
  Result<void> changeRole(const User& actor, const std::string& workspaceId, const std::string& userId,
                          const std::string& role);
  Result<void> removeMember(const User& actor, const std::string& workspaceId, const std::string& userId);
  Result<std::string> resetPassword(const User& actor, const std::string& workspaceId, const std::string& userId);
  Result<std::vector<Invite>> invites(const User& actor, const std::string& workspaceId);
  Result<Invite> createInvite(const User& actor, const std::string& workspaceId, const std::string& role,
                              std::optional<std::int64_t> uses, std::optional<std::int64_t> hours);
  Result<void> revokeInvite(const User& actor, const std::string& workspaceId, const std::string& code);
  Result<WorkspaceSummary> acceptInvite(const User& actor, const std::string& code);

  // The actor's role, or 404 for anyone outside: a workspace's existence is not revealed.
  Result<Role> requireMember(const User& actor, const std::string& workspaceId);

 private:
  Store& store_;
  Accounts& accounts_;
  const Settings& settings_;
  AccessEvents events_;
};

}  // namespace vorlin

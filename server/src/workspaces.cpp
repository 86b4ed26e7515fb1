/*
 * Carries out workspace administration on behalf of an acting user. Most operations first ask the
 * store for the actor's role, refuse as not found when there is none and as forbidden when the
 * role is too low, and only then let the store make the change. Rules the store decides, such as
 * keeping an owner, come back as MemberChange values that become 409 or 404 errors here. When a
 * change takes access away, the AccessEvents callbacks run after the store succeeds, so live
 * connections can be closed.
 */
#include "workspaces.hpp"

#include "crypto.hpp"
#include "validation.hpp"

namespace vorlin {

namespace {
// Owners and admins manage members and invites; only owners delete workspaces, change roles and
// reset passwords.
bool canManage(Role r) { return r == Role::owner || r == Role::admin; }
ApiError lastOwner() {
  return {409, "last_owner", "Il workspace deve avere almeno un owner: nomina prima un altro owner."};
}
ApiError memberNotFound() { return {404, "member_not_found", "Membro non trovato in questo workspace."}; }
}  // namespace

Workspaces::Workspaces(Store& store, Accounts& accounts, const Settings& settings, AccessEvents events)
    : store_(store), accounts_(accounts), settings_(settings), events_(std::move(events)) {}

Result<Role> Workspaces::requireMember(const User& actor, const std::string& workspaceId) {
  auto role = store_.roleOf(workspaceId, actor.id);
  if (!role) return std::unexpected(role.error());
  // The store's answer is nested: the outer result carries a failed query, and an empty inner
  // value means the actor is not a member.
  if (!*role) return std::unexpected(errors::workspaceNotFound());
  return **role;
}

Result<WorkspaceSummary> Workspaces::create(const User& actor, const std::string& name) {
  if (auto m = validateWorkspaceName(name)) return fail(400, "invalid_name", *m);
  auto id = crypto::newId("ws");
  // The name is saved and returned in normalized form, so "  Team   A " becomes "Team A".
  if (auto ok = store_.createWorkspace(id, normalizeName(name), actor.id); !ok) return std::unexpected(ok.error());
  return WorkspaceSummary{id, normalizeName(name), Role::owner, 1};
}

Result<void> Workspaces::remove(const User& actor, const std::string& workspaceId) {
  auto role = requireMember(actor, workspaceId);
  if (!role) return std::unexpected(role.error());
  if (*role != Role::owner) return std::unexpected(errors::forbidden());
  if (auto ok = store_.deleteWorkspace(workspaceId); !ok) return ok;
  // No user id is given, because the loss of access covers the whole workspace.
  events_.revoked(workspaceId, std::nullopt, "Il workspace è stato eliminato.");
  return {};
}

Result<std::vector<Member>> Workspaces::members(const User& actor, const std::string& workspaceId) {
  if (auto role = requireMember(actor, workspaceId); !role) return std::unexpected(role.error());
  return store_.members(workspaceId);
}

Result<void> Workspaces::changeRole(const User& actor, const std::string& workspaceId, const std::string& userId,
                                    const std::string& roleText) {
  auto role = requireMember(actor, workspaceId);
  if (!role) return std::unexpected(role.error());
  if (*role != Role::owner) return std::unexpected(errors::forbidden());
  auto next = parseRole(roleText);
  if (!next) return fail(400, "invalid_role", "Ruolo non valido: usa owner, admin o member.");
  // The store decides whether the target is a member and whether the change would leave no owner;
  // neither is checked here.
  auto changed = store_.setRole(workspaceId, userId, *next);
  if (!changed) return std::unexpected(changed.error());
  if (*changed == MemberChange::notMember) return std::unexpected(memberNotFound());
  if (*changed == MemberChange::lastOwner) return std::unexpected(lastOwner());
  return {};
}

Result<void> Workspaces::removeMember(const User& actor, const std::string& workspaceId, const std::string& userId) {
  auto role = requireMember(actor, workspaceId);
  if (!role) return std::unexpected(role.error());
  // Any member may leave whatever their role, but removing someone else needs owner or admin.
  bool leaving = userId == actor.id;
  if (!leaving) {
    if (!canManage(*role)) return std::unexpected(errors::forbidden());
    auto target = store_.roleOf(workspaceId, userId);
    if (!target) return std::unexpected(target.error());
    if (!*target) return std::unexpected(memberNotFound());
    // An admin manages members and admins, never the owners who appointed them.
    if (*role == Role::admin && **target == Role::owner) return std::unexpected(errors::forbidden());
  }
  auto removed = store_.removeMember(workspaceId, userId);
  if (!removed) return std::unexpected(removed.error());
  if (*removed == MemberChange::notMember) return std::unexpected(memberNotFound());
  if (*removed == MemberChange::lastOwner)
    return fail(409, "last_owner", "Sei l’unico owner: nomina un altro owner o elimina il workspace.");
  // Access is revoked only after the store removal succeeds, so a failed removal leaves the
  // member's connections open.
  events_.revoked(workspaceId, userId, leaving ? "Hai lasciato il workspace." : "Sei stato rimosso dal workspace.");
  return {};
}

Result<std::string> Workspaces::resetPassword(const User& actor, const std::string& workspaceId,
                                              const std::string& userId) {
  auto role = requireMember(actor, workspaceId);
  if (!role) return std::unexpected(role.error());
  if (*role != Role::owner) return std::unexpected(errors::forbidden());
  if (userId == actor.id) return fail(400, "own_password", "Per la tua password usa “Cambia password”.");
  auto target = store_.roleOf(workspaceId, userId);
  if (!target) return std::unexpected(target.error());
  if (!*target) return std::unexpected(memberNotFound());
  // Resetting a fellow owner would let one owner take over the other's account.
  if (**target == Role::owner) return std::unexpected(errors::forbidden());
  auto temporary = accounts_.resetPassword(userId);
  if (!temporary) return std::unexpected(temporary.error());
  // The target's sessions are ended through the callback once the temporary password is set, and
  // that password is returned to the acting owner.
  events_.sessionsEnded(userId);
  return temporary;
}

Result<std::vector<Invite>> Workspaces::invites(const User& actor, const std::string& workspaceId) {
  auto role = requireMember(actor, workspaceId);
  if (!role) return std::unexpected(role.error());
  if (!canManage(*role)) return std::unexpected(errors::forbidden());
  return store_.invites(workspaceId, nowMillis());
}

Result<Invite> Workspaces::createInvite(const User& actor, const std::string& workspaceId, const std::string& roleText,
                                        std::optional<std::int64_t> uses, std::optional<std::int64_t> hours) {
  auto role = requireMember(actor, workspaceId);
  if (!role) return std::unexpected(role.error());
  if (!canManage(*role)) return std::unexpected(errors::forbidden());
  auto invited = parseRole(roleText);
  if (!invited || *invited == Role::owner)
    return fail(400, "invalid_role", "Ruolo non valido per un invito: usa member o admin.");
  // An admin may invite only plain members; an admin invite needs an owner.
  if (*invited == Role::admin && *role != Role::owner) return std::unexpected(errors::forbidden());
  if (uses && (*uses < 1 || *uses > 1000)) return fail(400, "invalid_uses", "Numero di usi non valido (da 1 a 1000).");
  if (hours && (*hours < 1 || *hours > 24 * 90))
    return fail(400, "invalid_expiry", "Durata non valida (da 1 ora a 90 giorni).");
  // Limits that are left out fall back to the settings, and hours become milliseconds: 48 hours
  // gives now + 48 * 3600 * 1000 = now + 172,800,000 ms.
  Invite invite{"", workspaceId, *invited, static_cast<int>(uses.value_or(settings_.inviteUses)),
                nowMillis() + (hours ? *hours * 3600 : settings_.inviteTtlSeconds) * 1000};
  // 32^8 codes: a collision is rare, and a retry settles it.
  for (int attempt = 0; attempt < 5; ++attempt) {
    invite.code = crypto::newInviteCode();
    // Any failure of createInvite is retried with a fresh code, up to five times, before an
    // internal error is returned.
    if (store_.createInvite(invite)) return invite;
  }
  return std::unexpected(errors::internal());
}

Result<void> Workspaces::revokeInvite(const User& actor, const std::string& workspaceId, const std::string& code) {
  auto role = requireMember(actor, workspaceId);
  if (!role) return std::unexpected(role.error());
  if (!canManage(*role)) return std::unexpected(errors::forbidden());
  // The code is put into canonical form, the same way acceptInvite does, before the lookup.
  auto deleted = store_.deleteInvite(workspaceId, crypto::canonicalInviteCode(code));
  if (!deleted) return std::unexpected(deleted.error());
  if (!*deleted) return fail(404, "invite_not_found", "Codice invito non trovato.");
  return {};
}

Result<WorkspaceSummary> Workspaces::acceptInvite(const User& actor, const std::string& code) {
  auto canonical = crypto::canonicalInviteCode(code);
  // An empty or over-long code is refused as unknown without reaching the store.
  if (canonical.empty() || canonical.size() > 32) return fail(404, "invite_not_found", "Codice invito non valido.");
  auto accepted = store_.acceptInvite(canonical, actor.id, nowMillis());
  if (!accepted) return std::unexpected(accepted.error());
  using O = InviteAcceptance::Outcome;
  switch (accepted->outcome) {
    case O::unknown:
      return fail(404, "invite_not_found", "Codice invito non valido.");
    case O::expired:
      return fail(410, "invite_expired", "Questo codice invito è scaduto.");
    case O::usedUp:
      return fail(410, "invite_used_up", "Questo codice invito è già stato usato.");
    case O::joined:
    // A code for a workspace the actor already belongs to is not an error; both cases return the
    // workspace summary.
    case O::alreadyMember:
      break;
  }
  auto summary = store_.summary(accepted->workspaceId, actor.id);
  if (!summary) return std::unexpected(summary.error());
  // If no summary is found for the actor, the call reports the workspace as not found even though
  // the invite was accepted.
  if (!*summary) return std::unexpected(errors::workspaceNotFound());
  return **summary;
}

}  // namespace vorlin

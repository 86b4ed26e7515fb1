/*
 * Handles the account lifecycle on top of Store: registration, sign-in, sign-out, token
 * authentication, password change and administrative reset. Every path that signs someone in ends
 * in startSession, which issues a random token, stores only its hash with an expiry, and returns
 * the token with the user and their workspaces. Two rate limiters share one time window:
 * perAccount_ is keyed by email and fed by failed sign-ins and failed password changes, while
 * perAddress_ is keyed by peer address and fed by failed sign-ins and by registrations that hit a
 * taken email.
 */
#include "accounts.hpp"

#include "crypto.hpp"
#include "validation.hpp"

namespace vorlin {

namespace {
// At every call site this 429 is returned before any user lookup or password hash, so a locked-out
// caller learns nothing about the account.
ApiError tooMany() { return {429, "too_many_attempts", "Troppi tentativi di accesso: riprova tra qualche minuto."}; }
// One message covers both an unknown email and a wrong password, so the answer does not reveal
// which accounts exist.
ApiError wrongCredentials() { return {401, "invalid_credentials", "Email o password non corretti."}; }
}  // namespace

// The dummy hash is computed once here, so a sign-in for an unknown email pays a verification cost
// without hashing a new password each time.
Accounts::Accounts(Store& store, const Settings& settings)
    : store_(store),
      settings_(settings),
      perAccount_(settings.loginMaxPerAccount, std::chrono::seconds(settings.loginWindowSeconds)),
      perAddress_(settings.loginMaxPerAddress, std::chrono::seconds(settings.loginWindowSeconds)),
      dummyHash_(crypto::hashPassword("not-a-real-password").value_or("")) {}

Result<SignedIn> Accounts::startSession(User user) {
  SignedIn out;
  out.token = crypto::newToken();
  // Only the token's hash reaches the store. The expiry is in milliseconds: a tokenTtlSeconds of
  // 3600 gives now plus 3,600,000.
  auto ok = store_.createSession(crypto::tokenHash(out.token), user.id, nowMillis() + settings_.tokenTtlSeconds * 1000);
  if (!ok) return std::unexpected(ok.error());
  auto spaces = store_.workspacesOf(user.id);
  if (!spaces) return std::unexpected(spaces.error());
  out.user = std::move(user);
  out.workspaces = std::move(*spaces);
  return out;
}

Result<SignedIn> Accounts::registerAccount(const std::string& name, const std::string& email,
                                           const std::string& password, const std::string& address) {
  if (!settings_.signup) return fail(403, "signup_closed", "Le registrazioni sono chiuse su questo server.");
  // Account creation costs a hash: the address limit keeps it from being used to flood the server.
  if (!perAddress_.allowed(address)) return std::unexpected(tooMany());
  if (auto m = validateName(name)) return fail(400, "invalid_name", *m);
  if (auto m = validateEmail(email)) return fail(400, "invalid_email", *m);
  if (auto m = validatePassword(password)) return fail(400, "invalid_password", *m);
  auto hash = crypto::hashPassword(password);
  if (!hash) return std::unexpected(errors::internal());
  // Name and email are stored normalized, which is the same key that signIn derives with
  // normalizeEmail.
  auto user = store_.createUser(normalizeName(name), normalizeEmail(email), *hash);
  if (!user) {
    // Only a taken email counts as an address failure, so repeated probing for existing emails is
    // what the address limit throttles.
    if (user.error().code == "email_taken") perAddress_.recordFailure(address);
    return std::unexpected(user.error());
  }
  return startSession(std::move(*user));
}

Result<SignedIn> Accounts::signIn(const std::string& email, const std::string& password, const std::string& address) {
  auto key = normalizeEmail(email);
  // The check is on the normalized key, so an email that normalizes to empty is treated as
  // missing; this 400 comes before the limiters and records no failure.
  if (key.empty() || password.empty()) return fail(400, "missing_credentials", "Inserisci email e password.");
  // An oversize password gets the ordinary credentials error before any lookup or hash, and is not
  // counted as a failure.
  if (password.size() > 4096) return std::unexpected(wrongCredentials());
  if (!perAccount_.allowed(key) || !perAddress_.allowed(address)) return std::unexpected(tooMany());
  auto user = store_.userByEmail(key);
  if (!user) return std::unexpected(user.error());
  // For an unknown email the comma expression still verifies against dummyHash_, discards that
  // result and yields false, so both cases do comparable work.
  bool ok = *user ? crypto::verifyPassword((*user)->passwordHash, password)
                  : (crypto::verifyPassword(dummyHash_, password), false);
  if (!ok) {
    perAccount_.recordFailure(key);
    perAddress_.recordFailure(address);
    return std::unexpected(wrongCredentials());
  }
  // Success clears only the account counter; the address counter is left as it is.
  perAccount_.reset(key);
  return startSession(std::move(**user));
}

Result<void> Accounts::signOut(const std::string& token) { return store_.deleteSession(crypto::tokenHash(token)); }

Result<User> Accounts::authenticate(const std::string& token) {
  // Empty tokens and tokens longer than 256 characters are refused without hashing or querying the
  // store.
  if (token.empty() || token.size() > 256) return std::unexpected(errors::unauthorized());
  auto userId = store_.sessionUser(crypto::tokenHash(token), nowMillis());
  if (!userId) return std::unexpected(userId.error());
  if (!*userId) return std::unexpected(errors::unauthorized());
  auto user = store_.userById(**userId);
  if (!user) return std::unexpected(user.error());
  // A session whose user no longer exists is answered as unauthorized, like an unknown token.
  if (!*user) return std::unexpected(errors::unauthorized());
  return std::move(**user);
}

Result<void> Accounts::changePassword(const User& user, const std::string& token, const std::string& current,
                                      const std::string& next) {
  if (current.empty()) return fail(400, "missing_password", "Inserisci la password attuale.");
  // The new password is validated first, so a bad proposal is refused without consulting the
  // limiter or verifying the current password.
  if (auto m = validatePassword(next)) return fail(400, "invalid_password", *m);
  // This shares perAccount_ with signIn, keyed by the stored email, so wrong current passwords
  // also count toward the sign-in lockout for that account.
  if (!perAccount_.allowed(user.email)) return std::unexpected(tooMany());
  if (!crypto::verifyPassword(user.passwordHash, current)) {
    perAccount_.recordFailure(user.email);
    // Not "unauthorized": the client would sign the user out for a typo.
    return fail(401, "wrong_password", "La password attuale non è corretta.");
  }
  auto hash = crypto::hashPassword(next);
  if (!hash) return std::unexpected(errors::internal());
  // The flag is false here and true in resetPassword, whose password the header says must be
  // changed.
  if (auto ok = store_.setPassword(user.id, *hash, false); !ok) return ok;
  // Other devices signed in with the old password are signed out; this one stays.
  return store_.deleteSessionsOfUser(user.id, crypto::tokenHash(token));
}

Result<std::string> Accounts::resetPassword(const std::string& userId) {
  auto temporary = crypto::newTemporaryPassword();
  auto hash = crypto::hashPassword(temporary);
  if (!hash) return std::unexpected(errors::internal());
  if (auto ok = store_.setPassword(userId, *hash, true); !ok) return std::unexpected(ok.error());
  // Sessions end only after the new password is stored; if setPassword fails, existing sessions
  // are left as they are.
  if (auto ok = store_.deleteSessionsOfUser(userId, ""); !ok) return std::unexpected(ok.error());
  return temporary;
}

}  // namespace vorlin

#pragma once
#include <string>
#include <vector>

#include "rate_limiter.hpp"
#include "settings.hpp"
#include "store.hpp"

namespace vorlin {

struct SignedIn {
  std::string token;
  User user;
  std::vector<WorkspaceSummary> workspaces;
};

// Accounts, passwords and bearer tokens. Passwords are argon2id hashes, tokens are kept only as hashes.
class Accounts {
 public:
  Accounts(Store& store, const Settings& settings);

  Result<SignedIn> registerAccount(const std::string& name, const std::string& email, const std::string& password,
                                   const std::string& address);
  Result<SignedIn> signIn(const std::string& email, const std::string& password, const std::string& address);
  Result<void> signOut(const std::string& token);
  // The account a bearer token stands for; 401 unauthorized for a missing, unknown or expired one.
  Result<User> authenticate(const std::string& token);
  Result<void> changePassword(const User& user, const std::string& token, const std::string& current,
                              const std::string& next);
  // Sets a fresh temporary password that must be changed, ends the account's sessions, returns it.
  Result<std::string> resetPassword(const std::string& userId);

 private:
  Result<SignedIn> startSession(User user);

  Store& store_;
  const Settings& settings_;
  RateLimiter perAccount_;
  RateLimiter perAddress_;
  std::string dummyHash_;  // verified against when the e-mail is unknown, so timing does not tell
};

}  // namespace vorlin

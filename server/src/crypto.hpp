#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vorlin::crypto {

// Must run once before any other call (libsodium's own initialisation).
bool init();

// 32 random bytes as base64url: the bearer token the client keeps.
std::string newToken();
// What the database keeps in place of a token, so a leaked table grants no session.
std::string tokenHash(std::string_view token);

std::optional<std::string> hashPassword(std::string_view password);
bool verifyPassword(std::string_view hash, std::string_view password);

// Eight characters from an alphabet without look-alikes, shown as ABCD-1234.
std::string newInviteCode();
// Normalises what a user typed: case, blanks and the dash do not matter.
std::string canonicalInviteCode(std::string_view typed);
std::string displayInviteCode(std::string_view canonical);

std::string newTemporaryPassword();
std::string newId(std::string_view prefix);

}  // namespace vorlin::crypto

/*
 * Wraps libsodium to produce the server's random tokens, identifiers, invite codes and temporary
 * passwords, the SHA-256 digest stored in place of a token, and password hashes. Every random pick
 * goes through libsodium's generator. canonicalInviteCode restores what the user typed to the form
 * newInviteCode makes, and displayInviteCode splits that form in two.
 */
#include "crypto.hpp"

#include <sodium.h>

#include <array>
#include <cctype>

namespace vorlin::crypto {

namespace {

// Each index comes from randombytes_uniform, which returns an unbiased value below the alphabet
// size, so no character is favoured the way a plain modulo would favour some.
std::string randomFrom(std::string_view alphabet, std::size_t length) {
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i)
    out += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
  return out;
}

constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

}  // namespace

bool init() { return sodium_init() >= 0; }

std::string newToken() {
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  // The encoded-length macro counts the terminating NUL that sodium_bin2base64 writes, and that
  // NUL is where std::string(text.data()) stops.
  std::array<char, sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)> text{};
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return std::string(text.data());
}

std::string tokenHash(std::string_view token) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(token.data()), token.size());
  // Two hex digits per digest byte plus the NUL terminator.
  std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  return std::string(hex.data());
}

std::optional<std::string> hashPassword(std::string_view password) {
  std::array<char, crypto_pwhash_STRBYTES> out{};
  // A nonzero return becomes nullopt, so callers can refuse instead of storing an empty hash.
  if (crypto_pwhash_str(out.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return std::nullopt;
  return std::string(out.data());
}

bool verifyPassword(std::string_view hash, std::string_view password) {
  std::string h(hash);  // needs a terminated string
  // A wrong password and a malformed stored hash both make the call nonzero, so both read as
  // false.
  return crypto_pwhash_str_verify(h.c_str(), password.data(), password.size()) == 0;
}

std::string newInviteCode() { return randomFrom(kCodeAlphabet, 8); }

// Example: " abcd-2345 " becomes "ABCD2345". Other characters pass through uppercased, so a
// mistyped code simply fails to match.
std::string canonicalInviteCode(std::string_view typed) {
  std::string out;
  for (char c : typed) {
    if (c == '-' || std::isspace(static_cast<unsigned char>(c))) continue;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string displayInviteCode(std::string_view canonical) {
  // Anything other than eight characters comes back unchanged rather than split.
  if (canonical.size() != 8) return std::string(canonical);
  return std::string(canonical.substr(0, 4)) + "-" + std::string(canonical.substr(4));
}

std::string newTemporaryPassword() {
  // About 71 bits: strong enough for a password that must be changed at first use.
  auto raw = randomFrom("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789", 12);
  return raw.substr(0, 4) + "-" + raw.substr(4, 4) + "-" + raw.substr(8);
}

std::string newId(std::string_view prefix) {
  return std::string(prefix) + randomFrom("abcdefghijklmnopqrstuvwxyz0123456789", 16);
}

}  // namespace vorlin::crypto

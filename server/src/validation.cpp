/*
 * Normalizes and checks names, passwords, e-mail addresses and workspace names, returning nothing
 * when the text passes and a user-facing message when it fails. Names are collapsed to single
 * spaces before both the empty check and the length check. Lengths are counted in UTF-16 units, so
 * limits such as 80 match the client's own count.
 */
#include "validation.hpp"

#include <algorithm>
#include <cctype>

namespace vorlin {

namespace {
bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    // Lead bytes 0xF0 and above start four-byte sequences: "é" (C3 A9) counts 1, while an emoji
    // (F0 9F 98 80) counts 2.
    units += (c >= 0xF0) ? 2 : 1;      // four-byte sequences are surrogate pairs
  }
  return units;
}

std::string normalizeName(std::string_view text) {
  std::string out;
  bool pendingBlank = false;
  for (char ch : text) {
    if (isBlank(static_cast<unsigned char>(ch))) {
      // A blank only sets a flag, and only after text has started, so leading and trailing runs
      // vanish and inner runs become one space: "  a \t b " becomes "a b".
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += ' ';
    pendingBlank = false;
    out += ch;
  }
  return out;
}

std::optional<std::string> validateName(std::string_view text) {
  auto name = normalizeName(text);
  if (name.empty()) return "Inserisci il tuo nome.";
  if (utf16Length(name) > 80) return "Il nome è troppo lungo (max 80 caratteri).";
  return std::nullopt;
}

std::optional<std::string> validatePassword(std::string_view text) {
  auto n = utf16Length(text);
  if (n == 0) return "Inserisci la password.";
  if (n < 8) return "La password deve avere almeno 8 caratteri.";
  if (n > 200) return "La password è troppo lunga.";
  return std::nullopt;
}

std::string normalizeEmail(std::string_view text) {
  std::string out(text);
  auto notBlank = [](unsigned char c) { return !isBlank(c); };
  out.erase(out.begin(), std::find_if(out.begin(), out.end(), notBlank));
  out.erase(std::find_if(out.rbegin(), out.rend(), notBlank).base(), out.end());
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::optional<std::string> validateEmail(std::string_view text) {
  // The shape a browser's e-mail field accepts: local@domain, no blanks, a dot-free or dotted domain.
  auto email = normalizeEmail(text);
  static constexpr auto kMessage = "Inserisci un indirizzo email valido.";
  if (email.empty() || email.size() > 254) return kMessage;
  auto at = email.find('@');
  // The address needs exactly one @ with at least one character on each side, so "@x", "a@" and
  // "a@b@c" are all refused.
  if (at == std::string::npos || at == 0 || at != email.rfind('@') || at + 1 >= email.size()) return kMessage;
  for (unsigned char c : email)
    if (isBlank(c) || c < 0x20 || c == '<' || c == '>' || c == '(' || c == ')' || c == ',' || c == ';' || c == '"')
      return kMessage;
  auto domain = email.substr(at + 1);
  // The domain may not start or end with a dot or contain two dots in a row, so "a@b." fails while
  // "a@b" passes.
  if (domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string::npos) return kMessage;
  return std::nullopt;
}

std::optional<std::string> validateWorkspaceName(std::string_view text) {
  auto name = normalizeName(text);
  if (name.empty()) return "Inserisci un nome per il workspace.";
  if (utf16Length(name) > 80) return "Il nome del workspace è troppo lungo (max 80 caratteri).";
  return std::nullopt;
}

}  // namespace vorlin

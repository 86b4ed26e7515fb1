#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vorlin {

// The same checks the client runs before it sends, repeated because the client is not trusted.
std::string normalizeName(std::string_view text);
std::optional<std::string> validateName(std::string_view text);
std::optional<std::string> validatePassword(std::string_view text);
std::optional<std::string> validateEmail(std::string_view text);
std::string normalizeEmail(std::string_view text);
std::optional<std::string> validateWorkspaceName(std::string_view text);

// Lengths as the client counts them: UTF-16 code units.
std::size_t utf16Length(std::string_view utf8);

}  // namespace vorlin

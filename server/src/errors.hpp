/*
 * Fallible operations report a refusal through Result, which holds either a value or an ApiError.
 * fail builds the error branch, and errors holds the common refusals with their fixed codes and
 * texts.
 */
#pragma once
#include <expected>
#include <string>

namespace vorlin {

// A refusal as the client shows it: an HTTP status, a machine code and an Italian text.
struct ApiError {
  // Defaults to 500, so an error built without a status reads as a server fault.
  int status = 500;
  std::string code;
  std::string message;
};

template <typename T>
using Result = std::expected<T, ApiError>;

// Returns std::unexpected, so it can be returned directly from any function of type Result<T>,
// whatever T is.
inline std::unexpected<ApiError> fail(int status, std::string code, std::string message) {
  return std::unexpected(ApiError{status, std::move(code), std::move(message)});
}

namespace errors {
inline ApiError unauthorized() { return {401, "unauthorized", "Sessione scaduta: accedi di nuovo."}; }
inline ApiError forbidden() { return {403, "forbidden", "Non hai i permessi per questa operazione."}; }
inline ApiError notFound() { return {404, "not_found", "Risorsa non trovata."}; }
inline ApiError workspaceNotFound() { return {404, "not_found", "Workspace non trovato."}; }
inline ApiError invalidJson() { return {400, "invalid_json", "Richiesta non valida: il corpo non è JSON."}; }
inline ApiError badRequest(std::string message) { return {400, "bad_request", std::move(message)}; }
inline ApiError internal() { return {500, "internal", "Errore interno del server."}; }
}  // namespace errors

}  // namespace vorlin

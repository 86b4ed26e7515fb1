#pragma once
#include <string>
#include <vector>

#include "accounts.hpp"
#include "assistant.hpp"
#include "hub.hpp"
#include "json.hpp"
#include "workspaces.hpp"

namespace vorlin {

struct ApiRequest {
  std::string method;  // upper case
  std::string path;    // without the query
  std::string authorization;
  std::string body;
  std::string address;  // the peer's IP address, for sign-in limits
};

struct ApiResponse {
  int status = 200;
  json::object body;
};

ApiResponse errorResponse(const ApiError& e);
std::string bearerToken(std::string_view authorization);
std::vector<std::string> splitPath(std::string_view path);

// The HTTP resources under /api: routing, authentication, body reading, and the JSON of each answer.
class Api {
 public:
  Api(const Settings& settings, Accounts& accounts, Workspaces& workspaces, Assistant& assistant, Hub& hub);
  ApiResponse handle(const ApiRequest& request);

 private:
  Result<ApiResponse> route(const ApiRequest& request);
  Result<ApiResponse> workspaceRoute(const ApiRequest& request, const User& user, const std::vector<std::string>& seg);
  json::object userJson(const User& user);
  json::array workspacesJson(const std::vector<WorkspaceSummary>& list);
  json::object summaryJson(const WorkspaceSummary& s);

  const Settings& settings_;
  Accounts& accounts_;
  Workspaces& workspaces_;
  Assistant& assistant_;
  Hub& hub_;
};

}  // namespace vorlin
